/*
 * Keeps an ordered vector of text and object pairs, with checked access by index, searching and
 * optional sorting. VergelijkTeksten decides equality and order for IndexOf, Find and Sort, so the
 * case setting changes all three together. While the sorted flag is on, Find relies on the lines
 * standing in that order; AddObject therefore chooses the place itself, and Put and InsertObject
 * refuse.
 */
#include "foundation/string_list.h"

#include "foundation/text_encoding.h"

#include <algorithm>

namespace halvorin {

void TStringList::IndexFout(int index)
{
    throw EHlvFouten("List index out of bounds (" + std::to_string(index) + ")");
}

void TStringList::ControleerIndex(int index) const
{
    if (index < 0 || index >= Count())
        IndexFout(index);
}

std::string TStringList::Get(int index) const
{
    ControleerIndex(index);
    return regels_[static_cast<std::size_t>(index)].tekst;
}

void TStringList::Put(int index, const std::string& tekst)
{
    if (gesorteerd_)
        throw EHlvFouten("Operation not allowed on sorted list");
    ControleerIndex(index);
    regels_[static_cast<std::size_t>(index)].tekst = tekst;
}

TObject* TStringList::Objects(int index) const
{
    ControleerIndex(index);
    return regels_[static_cast<std::size_t>(index)].object;
}

void TStringList::SetObjects(int index, TObject* object)
{
    ControleerIndex(index);
    regels_[static_cast<std::size_t>(index)].object = object;
}

int TStringList::AddObject(const std::string& tekst, TObject* object)
{
    int index = Count();
    // Find runs only for a sorted list and then overwrites index with the place where the text
    // belongs, also when it returns false. An unsorted list keeps index at Count, so the line goes
    // to the end. Adding "b" to sorted "a", "c" gives index 1.
    if (gesorteerd_ && Find(tekst, index)) {
        switch (Duplicates) {
        case TDuplicates::dupIgnore: return index;
        case TDuplicates::dupError: throw EHlvFouten("String list does not allow duplicates");
        // The index is that of the first equal line, so an accepted duplicate is inserted before
        // its equals.
        case TDuplicates::dupAccept: break;
        }
    }
    regels_.insert(regels_.begin() + index, Regel{tekst, object});
    return index;
}

void TStringList::InsertObject(int index, const std::string& tekst, TObject* object)
{
    if (gesorteerd_)
        throw EHlvFouten("Operation not allowed on sorted list");
    // Count itself is allowed here and appends the line; ControleerIndex would refuse it.
    if (index < 0 || index > Count())
        IndexFout(index);
    regels_.insert(regels_.begin() + index, Regel{tekst, object});
}

void TStringList::Delete(int index)
{
    ControleerIndex(index);
    regels_.erase(regels_.begin() + index);
}

void TStringList::Clear()
{
    regels_.clear();
}

void TStringList::Exchange(int index1, int index2)
{
    ControleerIndex(index1);
    ControleerIndex(index2);
    std::swap(regels_[static_cast<std::size_t>(index1)], regels_[static_cast<std::size_t>(index2)]);
}

int TStringList::VergelijkTeksten(std::string_view a, std::string_view b) const
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned bytes, so characters above 127 come after ASCII instead of turning
        // negative.
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (!hoofdlettergevoelig_) {
            ca = KleineLetter(ca);
            cb = KleineLetter(cb);
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // The shared part is equal, so the shorter text comes first: "ab" before "abc".
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int TStringList::IndexOf(std::string_view tekst) const
{
    if (gesorteerd_) {
        int index = 0;
        // On a miss, index holds an insertion place and not a match, so it must not reach the
        // caller.
        return Find(tekst, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (VergelijkTeksten(regels_[static_cast<std::size_t>(i)].tekst, tekst) == 0)
            return i;
    return -1;
}

int TStringList::IndexOfObject(const TObject* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (regels_[static_cast<std::size_t>(i)].object == object)
            return i;
    return -1;
}

bool TStringList::Find(std::string_view tekst, int& index) const
{
    // Binary search for the first line not below the text.
    int laag = 0;
    int hoog = Count();
    // The answer stays within laag..hoog. Searching "b" in "a", "b", "b", "d" moves hoog from 4 to
    // 2 to 1, then laag to 1: the first of the equals.
    while (laag < hoog) {
        const int midden = laag + (hoog - laag) / 2;
        if (VergelijkTeksten(regels_[static_cast<std::size_t>(midden)].tekst, tekst) < 0)
            laag = midden + 1;
        else
            hoog = midden;
    }
    index = laag;
    // laag equals Count when the list is empty or every line is below the text, so the bound is
    // tested before the line is read.
    return laag < Count() && VergelijkTeksten(regels_[static_cast<std::size_t>(laag)].tekst, tekst) == 0;
}

void TStringList::Sort()
{
    // Stable, so lines that compare equal, such as "A" and "a" without case sensitivity, keep
    // their relative order.
    std::stable_sort(regels_.begin(), regels_.end(), [this](const Regel& a, const Regel& b) {
        return VergelijkTeksten(a.tekst, b.tekst) < 0;
    });
}

void TStringList::SetSorted(bool aan)
{
    if (aan && !gesorteerd_)
        Sort();
    gesorteerd_ = aan;
}

void TStringList::SetCaseSensitive(bool aan)
{
    hoofdlettergevoelig_ = aan;
    // The order depends on the case setting; without sorting again, the binary search in Find
    // could miss lines.
    if (gesorteerd_)
        Sort();
}

std::string TStringList::Text() const
{
    std::string tekst;
    for (const Regel& regel : regels_) {
        tekst += regel.tekst;
        tekst += "\r\n";
    }
    return tekst;
}

void TStringList::SetText(std::string_view tekst)
{
    Clear();
    std::size_t begin = 0;
    while (begin < tekst.size()) {
        std::size_t eind = begin;
        while (eind < tekst.size() && tekst[eind] != '\r' && tekst[eind] != '\n')
            ++eind;
        // Goes through Add, so a sorted list places each line and applies Duplicates, and the new
        // lines carry no object.
        Add(std::string(tekst.substr(begin, eind - begin)));
        // A CR and a directly following LF are skipped as one line end. "a", CR LF, CR LF, "b"
        // gives "a", an empty line and "b"; a line end at the very end of the text adds no extra
        // line.
        if (eind < tekst.size() && tekst[eind] == '\r')
            ++eind;
        if (eind < tekst.size() && tekst[eind] == '\n')
            ++eind;
        begin = eind;
    }
}

} // namespace halvorin
