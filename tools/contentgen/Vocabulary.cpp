#include "Vocabulary.h"

namespace lg::content {

// Emoji follow the measured choices for the emoji font; an empty entry means a picture drawn as SVG in
// content/art/pictures/. A drawn SVG also wins over an emoji when both exist, which is how the weak stand-ins
// are replaced.
const std::vector<Word>& Words() {
    static const std::vector<Word> words = {
        {"a", "anchor", "2693", "anchor"},
        {"a", "ant", "1F41C", "ant"},
        {"a", "apple", "1F34E", "apple"},
        {"b", "ball", "26BD", "ball"},
        {"b", "banana", "1F34C", "banana"},
        {"b", "bag", "1F392", "bag"},
        {"b", "balloon", "1F388", "balloon"},
        {"c", "cake", "1F382", "cake"},
        {"c", "cat", "1F408", "cat"},
        {"c", "cap", "1F9E2", "cap"},
        {"c", "car", "1F697", "car"},
        {"d", "dolphin", "1F42C", "dolphin"},
        {"d", "dog", "1F415", "dog"},
        {"d", "duck", "1F986", "duck"},
        {"e", "eggplant", "1F346", "eggplant"},
        {"e", "egg", "1F95A", "egg"},
        {"e", "elephant", "1F418", "elephant"},
        {"f", "fan", "1FAAD", "fan"},
        {"f", "fish", "1F41F", "fish"},
        {"f", "fire", "1F525", "fire"},
        {"f", "fox", "1F98A", "fox"},
        {"g", "girl", "1F467", "girl"},
        {"g", "gorilla", "1F98D", "gorilla"},
        {"g", "goat", "1F410", "goat"},
        {"h", "hammer", "1F528", "hammer"},
        {"h", "hat", "1F452", "hat"},
        {"h", "hen", "1F414", "hen"},
        {"i", "igloo", "", "igloo"},
        {"i", "iguana", "1F98E", "[[I'gwA:n@]]"},
        {"i", "insects", "1F41E 1F41D", "insects"},
        {"j", "jaguar", "1F406", "jaguar"},
        {"j", "jam", "1FAD9 1F353", "jam"},
        {"j", "juice", "1F9C3", "juice"},
        {"j", "jug", "1FAD7", "jug"},
        {"k", "kangaroo", "1F998", "kangaroo"},
        {"k", "key", "1F511", "key"},
        {"k", "kite", "1FA81", "kite"},
        {"l", "lock", "1F512", "lock"},
        {"l", "lemon", "1F34B", "lemon"},
        {"l", "lion", "1F981", "lion"},
        {"l", "lollipop", "1F36D", "lollipop"},
        {"m", "milk", "1F95B", "milk"},
        {"m", "monkey", "1F412", "monkey"},
        {"m", "mouth", "1F444", "mouth"},
        {"n", "nest", "1FABA", "nest"},
        {"n", "net", "1F945", "net"},
        {"n", "nose", "1F443", "nose"},
        {"n", "nut", "1F95C", "nut"},
        {"o", "ostrich", "", "ostrich"},
        {"o", "otter", "1F9A6", "otter"},
        {"o", "olive", "1FAD2", "olive"},
        {"p", "pan", "1F373", "pan"},
        {"p", "pen", "1F58A", "pen"},
        {"p", "pencil", "270F", "pencil"},
        {"p", "pig", "1F416", "pig"},
        {"q", "quail", "1F426", "quail"},
        {"q", "quill", "1FAB6", "quill"},
        {"q", "quilt", "", "quilt"},
        {"q", "quince", "1F350", "quince"},
        {"r", "rabbit", "1F407", "rabbit"},
        {"r", "ring", "1F48D", "ring"},
        {"r", "robot", "1F916", "robot"},
        {"r", "rose", "1F339", "rose"},
        {"s", "sun", "2600", "sun"},
        {"s", "seal", "1F9AD", "seal"},
        {"s", "sandwich", "1F96A", "sandwich"},
        {"t", "tiger", "1F405", "tiger"},
        {"t", "tomato", "1F345", "tomato"},
        {"t", "top", "", "top"},
        {"t", "toy", "1F9F8", "toy"},
        {"u", "umbrella", "2602", "umbrella"},
        {"u", "under", "2B07", "under"},
        {"u", "up", "2B06", "up"},
        {"v", "van", "1F690", "van"},
        {"v", "vase", "1F3FA", "vase"},
        {"v", "volcano", "1F30B", "volcano"},
        {"v", "vulture", "1F985", "vulture"},
        {"w", "watch", "231A", "watch"},
        {"w", "watermelon", "1F349", "watermelon"},
        {"w", "web", "1F578", "web"},
        {"x", "box", "1F4E6", "box"},
        {"x", "x-ray", "1FA7B", "x-ray"},
        {"x", "x-ray fish", "1FA7B 1F41F", "x-ray fish"},
        {"y", "yacht", "26F5", "yacht"},
        {"y", "yak", "1F9AC", "yak"},
        {"y", "yoyo", "1FA80", "yo-yo"},
        {"z", "zebra", "1F993", "zebra"},
        {"z", "zipper", "1F910", "zipper"},
        {"z", "zoo", "1F981 1F993", "zoo"},
        {"z", "zucchini", "1F952", "zucchini"},
    };
    return words;
}

// Bare consonants come out nearly silent, so stops carry a short schwa and m, n, l are syllabic.
const std::vector<Letter>& Letters() {
    static const std::vector<Letter> letters = {
        {"a", "[['a]]"},  {"b", "[[b@]]"},  {"c", "[[k@]]"},  {"d", "[[d@]]"},  {"e", "[['E]]"},
        {"f", "[[fff]]"}, {"g", "[[g@]]"},  {"h", "[[h@]]"},  {"i", "[['I]]"},  {"j", "[[dZ@]]"},
        {"k", "[[k@]]"},  {"l", "[['l-]]"}, {"m", "[['m-]]"}, {"n", "[['n-]]"}, {"o", "[['0]]"},
        {"p", "[[p@]]"},  {"q", "[[kw@]]"}, {"r", "[['3:]]"}, {"s", "[[sss]]"}, {"t", "[[t@]]"},
        {"u", "[['V]]"},  {"v", "[[vvv]]"}, {"w", "[[w@]]"},  {"x", "[[kss]]"}, {"y", "[[j@]]"},
        {"z", "[[zzz]]"},
    };
    return letters;
}

std::string PicturePath(const Word& word) {
    return std::string(word.letter) + "/" + std::string(word.name);
}

}  // namespace lg::content
