#pragma once

// A list of texts in which every line may carry an object reference, optionally kept sorted. The house
// string lists derive from it.

#include "foundation/house_base.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// What Add does in a sorted list with a text that is already there.
enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TObject {
public:
    TStringList() = default;
    ~TStringList() override = default;
    TStringList(const TStringList&) = default;
    TStringList& operator=(const TStringList&) = default;

    int Count() const { return static_cast<int>(regels_.size()); }

    // The line at index; an index outside 0..Count-1 raises "List index out of bounds (<index>)".
    std::string Strings(int index) const { return Get(index); }
    // Replaces the text of a line (its object stays); not allowed in a sorted list.
    void SetStrings(int index, const std::string& tekst) { Put(index, tekst); }
    // The object of a line (not owned by the list); checked as Strings.
    TObject* Objects(int index) const;
    void SetObjects(int index, TObject* object);

    // Appends the line, or in a sorted list inserts it at its place; returns its index. A sorted list
    // ignores, accepts or refuses ("String list does not allow duplicates") a text already present,
    // as Duplicates says; an ignored text gives the index of the one present.
    int Add(const std::string& tekst) { return AddObject(tekst, nullptr); }
    int AddObject(const std::string& tekst, TObject* object);
    // Inserts at index (0..Count); not allowed in a sorted list.
    void Insert(int index, const std::string& tekst) { InsertObject(index, tekst, nullptr); }
    void InsertObject(int index, const std::string& tekst, TObject* object);
    virtual void Delete(int index);
    virtual void Clear();
    void Exchange(int index1, int index2);

    // The first line equal to the text (ignoring case unless CaseSensitive), -1 when none.
    int IndexOf(std::string_view tekst) const;
    int IndexOfObject(const TObject* object) const;
    // Sorted lists: true and the index of the text when present, else false and the index where it belongs.
    bool Find(std::string_view tekst, int& index) const;

    bool Sorted() const { return gesorteerd_; }
    // Switching sorting on sorts the lines at once.
    void SetSorted(bool aan);
    void Sort();
    TDuplicates Duplicates = TDuplicates::dupIgnore;
    bool CaseSensitive() const { return hoofdlettergevoelig_; }
    void SetCaseSensitive(bool aan);

    // All lines, each followed by CR LF.
    std::string Text() const;
    // Replaces the lines by those of the text, split at CR LF, CR or LF.
    void SetText(std::string_view tekst);

protected:
    // The virtual read and write of one line; descendants add their own checks.
    virtual std::string Get(int index) const;
    virtual void Put(int index, const std::string& tekst);
    // Raises the list's index error for index.
    [[noreturn]] static void IndexFout(int index);
    // Compares two texts as the list does (ignoring case unless CaseSensitive).
    int VergelijkTeksten(std::string_view a, std::string_view b) const;

private:
    struct Regel {
        std::string tekst;
        TObject* object = nullptr;
    };
    void ControleerIndex(int index) const;
    std::vector<Regel> regels_;
    bool gesorteerd_ = false;
    bool hoofdlettergevoelig_ = false;
};

} // namespace halvorin
