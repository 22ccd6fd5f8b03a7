/*
 * Builds and throws the out_of_range errors for the list templates in the header, whose checks
 * rely on these calls never returning.
 */
#include "game/core/ListExtensions.h"

namespace game {

void ListExtensions::ThrowEmpty(const char* function) {
    throw std::out_of_range(std::string("ListExtensions::") + function + " called on an empty list");
}

void ListExtensions::ThrowBadPermutation(size_t listSize, size_t permutationSize) {
    throw std::out_of_range("ListExtensions::ShuffleWithGivenArray: the permutation has " +
                            std::to_string(permutationSize) + " entries for a list of " +
                            std::to_string(listSize));
}

// Raised inside the copy loop, so positions before the bad entry already hold their new elements.
void ListExtensions::ThrowBadIndex(size_t position, int index) {
    throw std::out_of_range("ListExtensions::ShuffleWithGivenArray: entry " + std::to_string(position) +
                            " names index " + std::to_string(index) + ", outside the list");
}

}  // namespace game
