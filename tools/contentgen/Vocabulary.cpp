#include "Vocabulary.h"

#include <map>

#include "data/AssetPath.h"
#include "data/DataFeed.h"

namespace lg::content {

namespace {

// Emoji follow the measured choices for the emoji font; an empty entry means a picture drawn as SVG in
// content/art/pictures/. A drawn SVG also wins over an emoji when both exist, which is how the weak stand-ins
// are replaced. A word of the game's table missing here must have a drawing.
const std::map<std::string_view, std::string_view>& EmojiByWord() {
    static const std::map<std::string_view, std::string_view> emoji = {
        {"anchor", "2693"},
        {"ant", "1F41C"},
        {"apple", "1F34E"},
        {"ball", "26BD"},
        {"banana", "1F34C"},
        {"bag", "1F392"},
        {"balloon", "1F388"},
        {"cake", "1F382"},
        {"cat", "1F408"},
        {"cap", "1F9E2"},
        {"car", "1F697"},
        {"dolphin", "1F42C"},
        {"dog", "1F415"},
        {"duck", "1F986"},
        {"eggplant", "1F346"},
        {"egg", "1F95A"},
        {"elephant", "1F418"},
        {"fan", "1FAAD"},
        {"fish", "1F41F"},
        {"fire", "1F525"},
        {"fox", "1F98A"},
        {"girl", "1F467"},
        {"gorilla", "1F98D"},
        {"goat", "1F410"},
        {"hammer", "1F528"},
        {"hat", "1F452"},
        {"hen", "1F414"},
        {"igloo", ""},
        {"iguana", "1F98E"},
        {"insects", "1F41E 1F41D"},
        {"jaguar", "1F406"},
        {"jam", "1FAD9 1F353"},
        {"juice", "1F9C3"},
        {"jug", "1FAD7"},
        {"kangaroo", "1F998"},
        {"key", "1F511"},
        {"kite", "1FA81"},
        {"lock", "1F512"},
        {"lemon", "1F34B"},
        {"lion", "1F981"},
        {"lollipop", "1F36D"},
        {"milk", "1F95B"},
        {"monkey", "1F412"},
        {"mouth", "1F444"},
        {"nest", "1FABA"},
        {"net", "1F945"},
        {"nose", "1F443"},
        {"nut", "1F95C"},
        {"ostrich", ""},
        {"otter", "1F9A6"},
        {"olive", "1FAD2"},
        {"pan", "1F373"},
        {"pen", "1F58A"},
        {"pencil", "270F"},
        {"pig", "1F416"},
        {"quail", "1F426"},
        {"quill", "1FAB6"},
        {"quilt", ""},
        {"quince", "1F350"},
        {"rabbit", "1F407"},
        {"ring", "1F48D"},
        {"robot", "1F916"},
        {"rose", "1F339"},
        {"sun", "2600"},
        {"seal", "1F9AD"},
        {"sandwich", "1F96A"},
        {"tiger", "1F405"},
        {"tomato", "1F345"},
        {"top", ""},
        {"toy", "1F9F8"},
        {"umbrella", "2602"},
        {"under", "2B07"},
        {"up", "2B06"},
        {"van", "1F690"},
        {"vase", "1F3FA"},
        {"volcano", "1F30B"},
        {"vulture", "1F985"},
        {"watch", "231A"},
        {"watermelon", "1F349"},
        {"web", "1F578"},
        {"box", "1F4E6"},
        {"x-ray", "1FA7B"},
        {"x-ray fish", "1FA7B 1F41F"},
        {"yacht", "26F5"},
        {"yak", "1F9AC"},
        {"yoyo", "1FA80"},
        {"zebra", "1F993"},
        {"zipper", "1F910"},
        {"zoo", "1F981 1F993"},
        {"zucchini", "1F952"},
    };
    return emoji;
}

// What the voice reads where the written word would be read wrongly; every other word is read as written.
const std::map<std::string_view, std::string_view>& SpeechByWord() {
    static const std::map<std::string_view, std::string_view> speech = {
        {"yoyo", "yo-yo"},
    };
    return speech;
}

// Words that do not take "a" or "an": said after "Look," alone, or (for the two that are not things) said
// on their own.
const std::map<std::string_view, std::string_view>& PhraseByWord() {
    static const std::map<std::string_view, std::string_view> phrase = {
        {"insects", "Look, "}, {"up", ""}, {"under", ""}, {"x-ray", "Look, an "}, {"x-ray fish", "Look, an "},
    };
    return phrase;
}

std::string_view Lookup(const std::map<std::string_view, std::string_view>& table, std::string_view word,
                        std::string_view otherwise) {
    auto found = table.find(word);
    return found == table.end() ? otherwise : found->second;
}

}  // namespace

// Built from the game's own word table, so that a word added, renamed or removed there is drawn and spoken
// (or no longer made) on the next build.
const std::vector<Word>& Words() {
    static const std::vector<Word> words = [] {
        std::vector<Word> all;
        for (std::size_t i = 0; i < DataFeed::PHONIC_LETTERS.size() && i < DataFeed::PHONIC_VALUES.size();
             ++i)
            for (const std::string& name : DataFeed::PHONIC_VALUES[i])
                all.push_back({DataFeed::PHONIC_LETTERS[i], name, Lookup(EmojiByWord(), name, ""),
                               Lookup(SpeechByWord(), name, name)});
        return all;
    }();
    return words;
}

const std::vector<std::string>& LetterNames() {
    return DataFeed::PHONIC_LETTERS;
}

std::string PhraseBefore(const Word& word) {
    auto special = PhraseByWord().find(word.name);
    if (special != PhraseByWord().end()) return std::string(special->second);
    bool vowel =
        !word.name.empty() && std::string_view("aeiou").find(word.name.front()) != std::string_view::npos;
    return vowel ? "Look, an " : "Look, a ";
}

std::string PicturePath(const Word& word) {
    return AssetPath::Picture(word.letter, word.name);
}

}  // namespace lg::content
