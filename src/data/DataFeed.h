#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/table/DataTable.h"

namespace lg {

// Everything the screens share for the whole run: the picture words of every letter, the phonics table built
// from them at start-up, and the run state that outlives scene loads. Nothing here is saved.
// The members are inline so that they are ready before any other file's globals that read them.
class DataFeed {
    // The letter colours as a run starts; kept apart so that ResetRunState can restore them.
    static inline const std::array<glm::vec4, 4> startColors = {
        glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), glm::vec4(1.0f, 1.0f / 3.0f, 0.0f, 1.0f),
        glm::vec4(1.0f, 0.0f, 132.0f / 255.0f, 1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 1.0f)};

  public:
    DataFeed() = delete;

    // The 26 letters in lower case; a letter's position here is its letter index (0 for a, 25 for z).
    static inline const std::vector<std::string> PHONIC_LETTERS = {
        "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
        "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};

    // The picture words of each letter, in the order their rows stand in the phonics table.
    static inline const std::vector<std::string> A = {"anchor", "ant", "apple"};
    static inline const std::vector<std::string> B = {"ball", "banana", "bag", "balloon"};
    static inline const std::vector<std::string> C = {"cake", "cat", "cap", "car"};
    static inline const std::vector<std::string> D = {"dolphin", "dog", "duck"};
    static inline const std::vector<std::string> E = {"eggplant", "egg", "elephant"};
    static inline const std::vector<std::string> F = {"fan", "fish", "fire", "fox"};
    static inline const std::vector<std::string> G = {"girl", "gorilla", "goat"};
    static inline const std::vector<std::string> H = {"hammer", "hat", "hen"};
    static inline const std::vector<std::string> I = {"igloo", "iguana", "insects"};
    static inline const std::vector<std::string> J = {"jaguar", "jam", "juice", "jug"};
    static inline const std::vector<std::string> K = {"kangaroo", "key", "kite"};
    static inline const std::vector<std::string> L = {"lock", "lemon", "lion", "lollipop"};
    static inline const std::vector<std::string> M = {"milk", "monkey", "mouth"};
    static inline const std::vector<std::string> N = {"nest", "net", "nose", "nut"};
    static inline const std::vector<std::string> O = {"ostrich", "otter", "olive"};
    static inline const std::vector<std::string> P = {"pan", "pen", "pencil", "pig"};
    static inline const std::vector<std::string> Q = {"quail", "quill", "quilt", "quince"};
    static inline const std::vector<std::string> R = {"rabbit", "ring", "robot", "rose"};
    static inline const std::vector<std::string> S = {"sun", "seal", "sandwich"};
    static inline const std::vector<std::string> T = {"tiger", "tomato", "top", "toy"};
    static inline const std::vector<std::string> U = {"umbrella", "under", "up"};
    static inline const std::vector<std::string> V = {"van", "vase", "volcano", "vulture"};
    static inline const std::vector<std::string> W = {"watch", "watermelon", "web"};
    // "box" stands under x: it has the sound without starting with it.
    static inline const std::vector<std::string> X = {"box", "x-ray", "x-ray fish"};
    static inline const std::vector<std::string> Y = {"yacht", "yak", "yoyo"};
    static inline const std::vector<std::string> Z = {"zebra", "zipper", "zoo", "zucchini"};

    // The word lists in letter-index order.
    static inline const std::vector<std::vector<std::string>> PHONIC_VALUES = {
        A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z};

    // The phonics table's column names in column order; screens build their filters from these by position.
    static inline const std::vector<std::string> Attributes = {
        "NAME", "PHONIC_LETTER", "PHONIC_LETTER_INDEX", "PHONIC_POSITION", "START_LETTER", "DISPLAYED"};

    // One row per word; empty until DataGen runs at start-up.
    static inline DataTable data_table;

    // Screen width over height; the background resizer computes it the first time it finds 0.
    static inline float aspect = 0.0f;
    // Set by start-up; a menu reached while it is still false sends the run back to the first scene.
    static inline bool isFromInitialScene = false;
    // The letter-case preference: true shows capitals.
    static inline bool isUpperCase = false;
    // The spoken-help preference: true lets each activity say what to do, repeat its question to a child who
    // waits and show the way after two misses; false leaves the activities to their own sounds.
    static inline bool spokenHelp = true;
    // The letter the Learn screen shows.
    static inline int phonicLetterIndex = 0;
    // Letters the Guess activity has not asked yet.
    static inline std::vector<std::string> guessList = PHONIC_LETTERS;
    // Letters the shelf-sorting activity has not used yet.
    static inline std::vector<std::string> sortingList = PHONIC_LETTERS;
    // Letters neither matching activity has used yet.
    static inline std::vector<std::string> matchingList = PHONIC_LETTERS;
    // Letter indices left for the letter-drop activity; absent until its first turn.
    static inline std::optional<std::vector<int>> playOptionsIndexList;
    // Whether an activity plays the entry fade when it is created.
    static inline bool enableFading = true;
    // Resting scale of the Guess option pictures.
    static inline float optionScale = 1.8f;
    // Scale of the Guess question element, set per turn.
    static inline float questionScale = 0.9f;
    // Letter colours: red, orange, pink and white, in that order.
    static inline std::array<glm::vec4, 4> colors = startColors;

    // Builds the phonics table: six columns and the 90 word rows. Start-up calls it once.
    static void DataGen();
    // Appends one row per word of a letter's list.
    static void Add_Main(const std::vector<std::string>& phonicItems, int phonicLetterIndex,
                         const std::string& phonicLetter);
    // Where phonicLetter first appears in strIP, or 99 when it does not.
    static int get_Phonic_Position(const std::string& strIP, const std::string& phonicLetter);
    // Four different letter indices in random order for a letter-drop turn; no index repeats until 24 are
    // used.
    static std::vector<int> getPlayOptionsIndexSet();

    // Puts every member back to its first value and empties the phonics table, for a fresh run and for tests.
    // Rows handed out before stop being valid.
    static void ResetRunState();
};

}  // namespace lg
