// Dealing the models: draw from a shrinking pool, closing the gap after each draw.
#include "game/session_order.h"

namespace vellumio {

void buildSessionOrder(std::uint32_t& state, int count, int* order, int* pool) {
    for (int i = 0; i <= count; ++i) {
        pool[i] = i;
    }
    int remaining = count;
    for (int k = 0; k < count; ++k) {
        const int r = nextRandom(state) % remaining;
        order[k] = pool[r];
        for (int j = r; j < remaining; ++j) {
            pool[j] = pool[j + 1];
        }
        --remaining;
    }
}

}  // namespace vellumio
