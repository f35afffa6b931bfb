#pragma once
#include <string>
#include <string_view>

#include "data/Column.h"
#include "data/DataFeed.h"
#include "platform/table/DataRow.h"

namespace lg {

// Where the content keeps each kind of asset, so that every screen names a clip or a picture the same way.
struct AssetPath {
    AssetPath() = delete;

    // A word's or a letter's phonic sound spoken aloud: "words/ball", "words/b".
    static std::string Spoken(std::string_view wordOrLetter) { return "words/" + std::string(wordOrLetter); }
    // A letter's name said aloud: "alphabets/b".
    static std::string LetterName(std::string_view letter) { return "alphabets/" + std::string(letter); }
    // A word's picture, in the folder of its letter: "b/ball".
    static std::string Picture(std::string_view letter, std::string_view word) {
        return std::string(letter) + "/" + std::string(word);
    }
    // The picture of a phonics table row's word.
    static std::string Picture(const DataRow& row) {
        return Picture(row.Text(Column::PhonicLetter), row.Text(Column::Name));
    }
    // A letter's picture in capitals ("alphabets/b") or small letters ("lower/b").
    static std::string LetterPicture(std::string_view letter, bool upperCase) {
        return (upperCase ? "alphabets/" : "lower/") + std::string(letter);
    }
    // A letter's picture in the letter case the player chose.
    static std::string LetterPicture(std::string_view letter) {
        return LetterPicture(letter, DataFeed::isUpperCase);
    }
};

}  // namespace lg
