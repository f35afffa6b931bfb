/*
 * Turns a filter such as Age = 3 AND Name NOT IN ('a', 'b') into a list of typed conditions and
 * tests rows against it. FilterParser splits the whole text into tokens, then walks them once,
 * resolving column names to positions and checking that the types fit, so a bad filter fails
 * before a row is read. Matches then tries the conditions in order and stops at the first that is
 * not met. Conditions hold column positions, not names, so they belong to the column layout they
 * were parsed against.
 */
#include "platform/table/FilterExpression.h"

#include <cstdio>

#include "platform/table/TextCase.h"

namespace lg {
namespace {

// One piece of the filter. raw is a view into the filter's text and lives no longer than that
// text. For the literal 'it''s', raw is all seven characters, quotes included, and value is it's.
struct Token {
    enum Kind { Word, Number, Text, Equals, Open, Close, Comma, End } kind = End;
    std::string_view raw;  // the characters as written
    std::string value;     // a text literal's content, quotes removed
    size_t position = 0;
    // Whether white space came just before the token; only the check on AND needs it.
    bool blankBefore = false;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// ASCII letters only, whatever the locale. Names in a filter are read with these two tests, so a
// column can be named there only if it starts with a letter or underscore and goes on with
// letters, digits or underscores.
bool IsWordStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsWordPart(char c) {
    return IsWordStart(c) || IsDigit(c);
}

// Shows a piece of the filter in a message: bounded in length, odd bytes escaped.
std::string Quote(std::string_view text, size_t limit) {
    std::string out;
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        // Without the unsigned type, a byte such as 0xC3 could be negative and print as
        // \xFFFFFFC3, too long for the buffer, instead of \xC3.
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    // The limit counts bytes of the input, so escapes can make the result up to four times that
    // long, plus the dots.
    if (text.size() > limit) out += "...";
    return out;
}

// Only picks a clearer message: callers look for a column of that name first, so a column named
// like a keyword can still be used.
bool IsKeyword(std::string_view word) {
    for (std::string_view keyword : {"AND", "NOT", "IN", "TRUE", "FALSE"})
        if (EqualsIgnoreCase(word, keyword)) return true;
    return false;
}

}  // namespace

// Reads a filter in one pass over its tokens; every failure names the filter, the problem and the position.
class FilterParser {
  public:
    // Holds a view and a reference, so the text and the columns must outlive the parser. The
    // tokens and the cursor are not reset, so one parser reads one filter.
    FilterParser(std::string_view text, const std::vector<DataColumn>& columns)
        : text(text), columns(columns) {}

    FilterExpression Parse() {
        // All tokens are made before the first is read. Next returns references into the token
        // vector, and they stay valid while parsing because nothing is added to it after this.
        Lex();
        FilterExpression expression;
        expression.text = std::string(text);
        // Lex adds an End token even for an empty text, so there is a front token. A filter of
        // three blanks also ends up here, with position 3.
        if (tokens.front().kind == Token::End) Fail("is empty", tokens.front());
        while (true) {
            expression.conditions.push_back(ParseCondition());
            const Token& next = Next();
            if (next.kind == Token::End) break;
            if (!IsWord(next, "AND"))
                Fail("expected AND or the end after a condition, found " + Describe(next), next);
            // A number ends where its digits do and a text at its quote, so a = 1AND b = 2 would
            // otherwise be accepted. No such check is needed after AND, since ANDb is read as one
            // word.
            if (!next.blankBefore) Fail("AND needs a blank before it", next);
        }
        return expression;
    }

  private:
    using Condition = FilterExpression::Condition;
    using Test = FilterExpression::Test;

    // Does not return, so the parsing code after a failed check can rely on what was checked.
    // Positions count bytes from 0.
    [[noreturn]] void Fail(const std::string& problem, const Token& at) const {
        throw FilterError("Filter \"" + Quote(text, 160) + "\" " + problem + " (at position " +
                          std::to_string(at.position) + ")");
    }

    static std::string Describe(const Token& token) {
        switch (token.kind) {
            case Token::Word:
                return "'" + Quote(token.raw, 40) + "'";
            case Token::Number:
                return "the number " + Quote(token.raw, 40);
            case Token::Text:
                return "the text " + Quote(token.raw, 40);
            case Token::Equals:
            case Token::Open:
            case Token::Close:
            case Token::Comma:
                return "'" + std::string(token.raw) + "'";
            case Token::End:
                break;
        }
        return "the end of the filter";
    }

    static bool IsWord(const Token& token, std::string_view word) {
        return token.kind == Token::Word && EqualsIgnoreCase(token.raw, word);
    }

    void Lex() {
        size_t i = 0;
        while (true) {
            Token token;
            while (i < text.size() && IsBlank(text[i])) {
                token.blankBefore = true;
                ++i;
            }
            // Taken after the blanks, so messages point at the token itself.
            token.position = i;
            if (i == text.size()) {
                tokens.push_back(token);
                return;
            }
            size_t start = i;
            char c = text[i];
            if (IsWordStart(c)) {
                while (i < text.size() && IsWordPart(text[i])) ++i;
                token.kind = Token::Word;
            } else if (IsDigit(c) || (c == '-' && i + 1 < text.size() && IsDigit(text[i + 1]))) {
                // Steps over the minus or the first digit. A minus counts only right before a
                // digit, so - 5 fails as an unexpected character, while 12ab gives the number 12
                // and the word ab, which the parser then refuses.
                ++i;
                while (i < text.size() && IsDigit(text[i])) ++i;
                token.kind = Token::Number;
            } else if (c == '\'') {
                token.kind = Token::Text;
                ++i;
                // A quote inside a literal is written twice.
                while (true) {
                    if (i == text.size()) {
                        token.raw = text.substr(start);
                        Fail("has a text that is never closed with a quote", token);
                    }
                    if (text[i] == '\'') {
                        // A doubled quote adds one quote and the text goes on; a single one closes
                        // it. So '' is the empty text and '''' is a text of one quote.
                        if (i + 1 < text.size() && text[i + 1] == '\'') {
                            token.value += '\'';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    token.value += text[i++];
                }
            } else if (c == '=' || c == '(' || c == ')' || c == ',') {
                ++i;
                token.kind = c == '='   ? Token::Equals
                             : c == '(' ? Token::Open
                             : c == ')' ? Token::Close
                                        : Token::Comma;
            } else {
                Fail("has an unexpected character '" + Quote(text.substr(i, 1), 1) + "'", token);
            }
            token.raw = text.substr(start, i - start);
            tokens.push_back(std::move(token));
        }
    }

    // Never walks past the End token, which stays last.
    const Token& Next() {
        const Token& token = tokens[cursor];
        if (cursor + 1 < tokens.size()) ++cursor;
        return token;
    }

    // Column names must match in letter case, as in DataTable::ColumnIndex, though keywords and
    // compared texts need not.
    int ColumnOf(const Token& token) const {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name == token.raw) return static_cast<int>(i);
        return -1;
    }

    Condition ParseCondition() {
        const Token& name = Next();
        if (name.kind != Token::Word) Fail("expected a column name, found " + Describe(name), name);
        int column = ColumnOf(name);
        if (column < 0) {
            if (IsKeyword(name.raw))
                Fail("expected a column name, found the keyword " + Describe(name), name);
            Fail("names no column of the table: " + Describe(name), name);
        }
        Condition condition;
        condition.column = column;
        condition.type = columns[column].type;

        const Token& op = Next();
        if (op.kind == Token::Equals) {
            ParseValue(condition, name);
        } else if (IsWord(op, "NOT")) {
            const Token& in = Next();
            if (!IsWord(in, "IN")) Fail("expected IN after NOT, found " + Describe(in), in);
            // Checked before the list is read, so the message points at the column rather than at
            // the first entry.
            if (condition.type != ColumnType::Text)
                Fail("uses NOT IN on " + Describe(name) + ", which holds " + ColumnTypeName(condition.type) +
                         " values; NOT IN takes a text column",
                     name);
            const Token& open = Next();
            if (open.kind != Token::Open) Fail("expected ( after NOT IN, found " + Describe(open), open);
            condition.test = Test::NotInTexts;
            while (true) {
                // An entry is read before a closing bracket is looked for, so the list holds at
                // least one text: () fails, and so does a comma right before the bracket.
                const Token& entry = Next();
                if (entry.kind != Token::Text)
                    Fail("expected a quoted text in the NOT IN list, found " + Describe(entry), entry);
                condition.list.push_back(entry.value);
                const Token& separator = Next();
                if (separator.kind == Token::Close) break;
                if (separator.kind != Token::Comma)
                    Fail("expected , or ) in the NOT IN list, found " + Describe(separator), separator);
            }
        } else {
            Fail("expected = or NOT IN after " + Describe(name) + ", found " + Describe(op), op);
        }
        return condition;
    }

    void ParseValue(Condition& condition, const Token& name) {
        const Token& value = Next();
        // Fail throws, so a call to this never comes back and the cases below go on only when the
        // types agree.
        auto mismatch = [&](std::string what) {
            Fail("compares " + Describe(name) + ", which holds " + ColumnTypeName(condition.type) +
                     " values, with " + what + Describe(value),
                 value);
        };
        switch (value.kind) {
            case Token::Number: {
                if (condition.type != ColumnType::Int) mismatch("");
                condition.test = Test::EqualsInt;
                condition.number = ParseNumber(value);
                return;
            }
            case Token::Text:
                if (condition.type != ColumnType::Text) mismatch("");
                condition.test = Test::EqualsText;
                condition.text = value.value;
                return;
            case Token::Word: {
                // Columns come before TRUE and FALSE: if the table has a column named True, Flag =
                // True compares two columns, while Flag = TRUE still tests for the boolean value.
                int other = ColumnOf(value);
                if (other >= 0) {
                    // Both sides share a type from here on, which lets Meets choose its comparison
                    // by condition.type alone.
                    if (columns[other].type != condition.type) mismatch("the column ");
                    condition.test = Test::EqualsColumn;
                    condition.otherColumn = other;
                    return;
                }
                if (IsWord(value, "TRUE") || IsWord(value, "FALSE")) {
                    if (condition.type != ColumnType::Bool) mismatch("");
                    condition.test = Test::EqualsBool;
                    condition.flag = IsWord(value, "TRUE");
                    return;
                }
                if (IsKeyword(value.raw))
                    Fail("expected a value after =, found the keyword " + Describe(value), value);
                Fail("names no column of the table: " + Describe(value), value);
            }
            default:
                Fail("expected a value after =, found " + Describe(value), value);
        }
    }

    int32_t ParseNumber(const Token& token) const {
        bool negative = token.raw.front() == '-';
        // Kept in 64 bits and checked at every digit, so a long run of digits cannot overflow.
        int64_t magnitude = 0;
        // The negative side reaches one further: -2147483648 fits, 2147483648 does not. As the
        // magnitude is at most the limit before each digit is added, the next step stays far
        // inside 64 bits.
        const int64_t limit = negative ? 2147483648LL : 2147483647LL;
        for (size_t i = negative ? 1 : 0; i < token.raw.size(); ++i) {
            magnitude = magnitude * 10 + (token.raw[i] - '0');
            if (magnitude > limit) Fail("has " + Describe(token) + ", which does not fit in 32 bits", token);
        }
        // Negated while still 64 bits wide, because 2147483648 has no positive form in 32 bits.
        return static_cast<int32_t>(negative ? -magnitude : magnitude);
    }

    std::string_view text;
    const std::vector<DataColumn>& columns;
    std::vector<Token> tokens;
    size_t cursor = 0;
};

FilterExpression FilterExpression::Parse(std::string_view text, const std::vector<DataColumn>& columns) {
    return FilterParser(text, columns).Parse();
}

// Conditions are joined by AND only, so one that is not met decides the result. Parse yields at
// least one condition or throws.
bool FilterExpression::Matches(const DataRow& row) const {
    for (const Condition& condition : conditions)
        if (!Meets(condition, row)) return false;
    return true;
}

// The parser has matched each test to its column's type. DataRow checks the type again at every
// read, so a row whose column has another type throws instead of being compared.
bool FilterExpression::Meets(const Condition& condition, const DataRow& row) const {
    switch (condition.test) {
        case Test::EqualsText:
            return EqualsIgnoreCase(row.Text(condition.column), condition.text);
        case Test::EqualsInt:
            return row.Int(condition.column) == condition.number;
        case Test::EqualsBool:
            return row.Bool(condition.column) == condition.flag;
        case Test::EqualsColumn:
            switch (condition.type) {
                case ColumnType::Text:
                    return EqualsIgnoreCase(row.Text(condition.column), row.Text(condition.otherColumn));
                case ColumnType::Int:
                    return row.Int(condition.column) == row.Int(condition.otherColumn);
                case ColumnType::Bool:
                    return row.Bool(condition.column) == row.Bool(condition.otherColumn);
            }
            return false;
        // The row passes only if its text equals no entry, ignoring letter case: with the list
        // ('a', 'b'), A is refused and c passes. An empty cell passes unless '' is listed.
        case Test::NotInTexts: {
            std::string value = row.Text(condition.column);
            for (const std::string& entry : condition.list)
                if (EqualsIgnoreCase(value, entry)) return false;
            return true;
        }
    }
    return false;
}

}  // namespace lg
