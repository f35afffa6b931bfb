#pragma once
#include <string>
#include <vector>

namespace lg {

// The letters a child practises: all 26, or the first groups of a common teaching order (s a t p, i n m d,
// g o c k, e u r, h b f l, j v w x, y z q). The activities draw their letters from the run's set; a set
// smaller than an activity needs is filled up with the letters that come next in the teaching order, so
// that every activity can still run.
class LetterSets {
  public:
    LetterSets() = delete;

    // The teaching order's groups, and its 26 letters one after another.
    static const std::vector<std::vector<std::string>>& Groups();
    static const std::vector<std::string>& TeachingOrder();
    // The letters of a choice: 0 (or out of range) all 26 in letter order; n the first n groups in teaching
    // order.
    static std::vector<std::string> Letters(int groups);
    // The 26 letters with a choice's own first: the choice in teaching order, then the others in letter
    // order.
    static std::vector<std::string> ChoiceFirst(int groups);
    // At least `need` letters: the choice's own, then the next ones of the teaching order.
    static std::vector<std::string> Pool(int groups, size_t need);
    // The letters of the 26 that a pool leaves out, in letter order.
    static std::vector<std::string> Outside(const std::vector<std::string>& pool);
    // The same as letter indices (0 for a).
    static std::vector<int> IndexPool(int groups, size_t need);

    // The run's choice (the chosen child's); a new choice also empties the activities' letter pools, so
    // that each refills from the new set on its next turn.
    static int Active() { return active; }
    static void Choose(int groups);
    static std::vector<std::string> ActivePool(size_t need) { return Pool(active, need); }
    static std::vector<int> ActiveIndexPool(size_t need) { return IndexPool(active, need); }

    // Back to all 26 letters, leaving the pools as they are (for a fresh run).
    static void Reset() { active = 0; }

  private:
    static inline int active = 0;
};

}  // namespace lg
