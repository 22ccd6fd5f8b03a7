#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

class ListExtensions {
public:
    // One element drawn uniformly. Callers pass non-empty lists; an empty one is a bug.
    template <class T>
    static const T& RandomItem(const std::vector<T>& list) {
        if (list.empty()) ThrowEmpty("RandomItem");
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static T& RandomItem(std::vector<T>& list) {
        return const_cast<T&>(RandomItem(static_cast<const std::vector<T>&>(list)));
    }

    // One of the elements that `keep` accepts, drawn as RandomItem draws from the list of just
    // those (the same one draw), without making that list; null when it accepts none.
    template <class T, class Keep>
    static const T* RandomItemWhere(const std::vector<T>& list, Keep keep) {
        int count = 0;
        for (const T& item : list)
            if (keep(item)) ++count;
        if (count == 0) return nullptr;
        int left = engine::Random::Range(0, count);
        for (const T& item : list)
            if (keep(item) && left-- == 0) return &item;
        return nullptr;
    }

    template <class T>
    static const T& LastItem(const std::vector<T>& list) {
        if (list.empty()) ThrowEmpty("LastItem");
        return list.back();
    }
    template <class T>
    static T& LastItem(std::vector<T>& list) {
        return const_cast<T&>(LastItem(static_cast<const std::vector<T>&>(list)));
    }

    // A reordered copy: each element is sorted by a fresh random UUID.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list) {
        std::vector<std::pair<std::string, size_t>> order;
        order.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) order.emplace_back(engine::Random::NewUuid(), i);
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(list.size());
        for (const auto& entry : order) out.push_back(list[entry.second]);
        return out;
    }

    // Shuffles in place (Fisher-Yates from the end) and returns the permutation: position p
    // now holds the element that was at index result[p].
    template <class T>
    static std::vector<int> ShuffleInt(std::vector<T>& list) {
        std::vector<int> indices(list.size());
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            int j = engine::Random::Range(0, i + 1);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
            std::swap(indices[static_cast<size_t>(i)], indices[static_cast<size_t>(j)]);
        }
        return indices;
    }

    // Replays a permutation from ShuffleInt: position p receives the element at shuffleList[p].
    // The permutation must be of the list's own length.
    template <class T>
    static void ShuffleWithGivenArray(std::vector<T>& list, const std::vector<int>& shuffleList) {
        if (shuffleList.size() != list.size()) ThrowBadPermutation(list.size(), shuffleList.size());
        std::vector<T> source = list;
        for (size_t p = 0; p < list.size(); ++p) {
            int from = shuffleList[p];
            if (from < 0 || static_cast<size_t>(from) >= source.size()) ThrowBadIndex(p, from);
            list[p] = source[static_cast<size_t>(from)];
        }
    }

private:
    [[noreturn]] static void ThrowEmpty(const char* function);
    [[noreturn]] static void ThrowBadPermutation(size_t listSize, size_t permutationSize);
    [[noreturn]] static void ThrowBadIndex(size_t position, int index);
};

}  // namespace game
