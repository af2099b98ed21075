#pragma once

#include "foundation/house_lists.h"

#include <cstddef>
#include <iterator>
#include <string>

namespace halvorin::profit_lists {

// The items of a house list seen as items of their own class, for range loops and algorithms.
template <class T>
class TypedView {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        iterator() = default;
        iterator(const THlvList* list, int index) : list_(list), index_(index) {}
        T* operator*() const { return static_cast<T*>(list_->Get(index_)); }
        iterator& operator++()
        {
            ++index_;
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const iterator& other) const { return index_ == other.index_; }
        bool operator!=(const iterator& other) const { return index_ != other.index_; }

    private:
        const THlvList* list_ = nullptr;
        int index_ = 0;
    };

    explicit TypedView(const THlvList& list) : list_(list) {}
    iterator begin() const { return iterator(&list_, 0); }
    iterator end() const { return iterator(&list_, list_.Count()); }

private:
    const THlvList& list_;
};

// Frees and removes every item that answers the test, from the last to the first.
template <class T, class Test>
void DeleteWhere(THlvObjectList& list, Test test)
{
    for (int i = list.Count() - 1; i >= 0; --i)
        if (test(static_cast<T*>(list.GetItem(i)))) list.Delete(i);
}

// A whole amount as decimal text, for the keys of the duplicate searches.
inline std::string HeelBedragTekst(long double whole)
{
    return std::to_string(static_cast<long long>(whole));
}

} // namespace halvorin::profit_lists
