/*
 * Builds the phonics table from the word lists and deals the four letters of a letter-drop turn.
 * DataGen must run before a query can find rows; it hands each letter's list to Add_Main, which
 * appends its rows behind those already there. Turns draw from playOptionsIndexList, which shrinks
 * from call to call and is refilled through LetterSets. ResetRunState returns this shared state to
 * its first values.
 */
#include "data/DataFeed.h"

#include <algorithm>

#include "data/Column.h"
#include "data/LetterSets.h"
#include "data/SoundAlike.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/table/TextCase.h"

namespace lg {

void DataFeed::DataGen() {
    if (data_table.ColumnCount() > 0) {
        Log::Write("DataGen: the phonics table is already built");
        return;
    }
    // Columns are added in Attributes order because the Column constants address them by position.
    for (const std::string& name : Attributes) data_table.AddColumn(name);
    data_table.SetColumnType(Column::PhonicLetterIndex, ColumnType::Int);
    data_table.SetColumnType(Column::PhonicPosition, ColumnType::Int);
    data_table.SetColumnType(Column::Displayed, ColumnType::Bool);
    for (int i = 0; i < static_cast<int>(PHONIC_LETTERS.size()); ++i)
        Add_Main(PHONIC_VALUES[i], i, PHONIC_LETTERS[i]);
}

void DataFeed::Add_Main(const std::vector<std::string>& phonicItems, int phonicLetterIndex,
                        const std::string& phonicLetter) {
    // The row count before this letter's words, so word k lands at base + k: after the three words
    // of a, ball is row 3.
    int base = data_table.RowCount();
    for (int k = 0; k < static_cast<int>(phonicItems.size()); ++k) {
        data_table.AddRow();
        DataRow row = data_table.Row(base + k);
        const std::string& word = phonicItems[k];
        std::string lowerWord = word, lowerLetter = phonicLetter;
        for (char& c : lowerWord) c = static_cast<char>(FoldCase(c));
        for (char& c : lowerLetter) c = static_cast<char>(FoldCase(c));
        row.Set(Column::Name, word);
        row.Set(Column::PhonicLetter, phonicLetter);
        row.Set(Column::PhonicLetterIndex, phonicLetterIndex);
        // The letter's index within the word, found on the folded copies: 0 for ball under b, 2
        // for box under x.
        row.Set(Column::PhonicPosition, get_Phonic_Position(lowerWord, lowerLetter));
        row.Set(Column::StartLetter, word.substr(0, 1));
        row.Set(Column::Displayed, false);
    }
}

int DataFeed::get_Phonic_Position(const std::string& strIP, const std::string& phonicLetter) {
    for (size_t i = 0; i < strIP.size(); ++i)
        if (phonicLetter == std::string_view(&strIP[i], 1)) return static_cast<int>(i);
    return 99;
}

std::vector<int> DataFeed::getPlayOptionsIndexSet() {
    // Three or fewer left cannot fill a turn, so the leftovers are dropped for a new pool of at
    // least four. From 26 letters the pool goes 22, 18, 14, 10, 6, 2, giving six turns before the
    // refill.
    if (!playOptionsIndexList || playOptionsIndexList->size() <= 3) {
        playOptionsIndexList = LetterSets::ActiveIndexPool(4);
    }
    std::vector<int>& pool = *playOptionsIndexList;

    // The draw has a generator of its own; the shuffle uses the shared one.
    RandomGenerator generator;
    std::vector<int> drawn;
    for (int n = 0; n < 4; ++n) {
        int at = generator.Next(0, static_cast<int>(pool.size()));
        // c and k sound alike: one of them drawn, the other waits in the pool for a later turn. A pool that
        // holds nothing else lends a letter not drawn yet from the whole alphabet.
        auto soundsLikeDrawn = [&](int index) {
            int partner = SoundAlikePartner(index);
            return partner >= 0 && std::find(drawn.begin(), drawn.end(), partner) != drawn.end();
        };
        if (soundsLikeDrawn(pool[at])) {
            std::vector<int> others;
            for (int index : pool)
                if (!soundsLikeDrawn(index)) others.push_back(index);
            // From a pool of g, o, c and k, drawing g, o and c leaves only k. The fourth letter is
            // then lent from outside the pool, and k stays behind as its one index, which brings a
            // refill next turn.
            if (others.empty()) {
                for (int index = 0; index < 26; ++index)
                    if (!soundsLikeDrawn(index) &&
                        std::find(drawn.begin(), drawn.end(), index) == drawn.end())
                        others.push_back(index);
                drawn.push_back(others[generator.Next(0, static_cast<int>(others.size()))]);
                continue;
            }
            int pick = others[generator.Next(0, static_cast<int>(others.size()))];
            at = static_cast<int>(std::find(pool.begin(), pool.end(), pick) - pool.begin());
        }
        drawn.push_back(pool[at]);
        pool.erase(pool.begin() + at);
    }
    std::vector<int> result;
    for (int n = 0; n < 4; ++n) {
        int at = Random::Range(0, static_cast<int>(drawn.size()));
        result.push_back(drawn[at]);
        drawn.erase(drawn.begin() + at);
    }
    return result;
}

void DataFeed::ResetRunState() {
    data_table.Clear();
    aspect = 0.0f;
    isFromInitialScene = false;
    isUpperCase = false;
    spokenHelp = true;
    phonicLetterIndex = 0;
    guessList = PHONIC_LETTERS;
    sortingList = PHONIC_LETTERS;
    matchingList = PHONIC_LETTERS;
    playOptionsIndexList.reset();
    enableFading = true;
    optionScale = 1.8f;
    questionScale = 0.9f;
    colors = startColors;
    // Reset only sets the choice to 0; unlike Choose, it does not empty the letter lists filled
    // above.
    LetterSets::Reset();
}

}  // namespace lg
