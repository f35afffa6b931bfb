// Compiled the way an engine source is, with only the engine's include root: the engine's own headers are
// found; a game header, asked for with LG_REACH_INTO_GAME, is not.
#include "platform/Log.h"
#ifdef LG_REACH_INTO_GAME
#include "data/DataFeed.h"
#endif

namespace lg {

void WriteFromTheEngine() {
    Log::Write("the engine builds on its own headers");
}

}  // namespace lg
