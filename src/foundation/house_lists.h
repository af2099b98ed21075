#pragma once

// The house lists on which the program's own data lists are built: a list of object references with a
// checked item read, a list that owns and frees its items, a string list with checked reads, and a string
// list whose lines each carry an integer id. The checked reads raise an exception that names the list's
// class, the index and the count, so that a fault can be traced from the error log.

#include "foundation/house_base.h"
#include "foundation/string_list.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

// The class name of an object as its messages show it: without namespace.
std::string KlasseNaam(const TObject& object);

// A list of object references; it does not own them. Descendants build their typed item reads on Get.
class THlvList : public TObject {
public:
    THlvList() = default;
    ~THlvList() override = default;
    THlvList(const THlvList&) = delete;
    THlvList& operator=(const THlvList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }

    // The item at index; outside 0..Count-1 raises
    // "THlvList Get: Fout op <class name>. Index=<index>. Count=<count>".
    TObject* Get(int index) const;
    // Replaces the reference at index (checked as Get); the old item is not freed.
    void Put(int index, TObject* item);

    int Add(TObject* item);
    // Inserts at index (0..Count); another index raises "List index out of bounds (<index>)".
    void Insert(int index, TObject* item);
    // Removes the entry at index; the item is not freed. A bad index raises as Insert.
    virtual void Delete(int index);
    // Removes every entry; the items are not freed.
    virtual void Clear();
    int IndexOf(const TObject* item) const;
    // Removes the first entry of the item; its former index, -1 when absent.
    int Remove(const TObject* item);
    void Exchange(int index1, int index2);
    // Moves the entry at from to index to.
    void Move(int from, int to);
    // Sorts the entries by the comparison (negative, 0, positive); equal entries keep their order.
    void Sort(const std::function<int(TObject*, TObject*)>& vergelijk);

protected:
    [[noreturn]] static void IndexFout(int index);
    void ControleerIndex(int index) const;
    // Direct access for descendants that checked the index already.
    std::vector<TObject*>& Items() { return items_; }

private:
    std::vector<TObject*> items_;
};

// A THlvList that owns its items: Delete, Clear and the destructor free them. Add and Insert take ownership.
class THlvObjectList : public THlvList {
public:
    THlvObjectList() = default;
    // The CreateOwnsObjects form: the flag is ignored, the list always owns its items.
    explicit THlvObjectList(bool ownsObjects);
    // Frees the items (through THlvObjectList::Clear; a descendant's own Clear has run in its destructor).
    ~THlvObjectList() override;

    // Frees the items one by one from the last to the first, then removes every entry.
    void Clear() override;
    // Frees the item at index (when not null) and removes the entry; the index is checked through GetItem.
    void Delete(int index) override;
    // Get, with its check.
    TObject* GetItem(int index) const { return Get(index); }
    // Takes the item out of the list without freeing it; the caller owns it then.
    TObject* Extract(TObject* item);
};

// A string list whose line reads are checked with the house message.
class THlvStringList : public TStringList {
protected:
    // The line at index; outside 0..Count-1 raises
    // "THlvStringList Get: Fout op <class name>. Index=<index>. Count=<count>".
    std::string Get(int index) const override;
    void Put(int index, const std::string& tekst) override { TStringList::Put(index, tekst); }
};

// The id that a line of a TIDstringlist carries.
class TIDobj : public TObject {
public:
    explicit TIDobj(std::int32_t id = 0) : ID(id) {}
    std::int32_t ID;
};

// A string list whose lines each carry a TIDobj, owned by the list.
class TIDstringlist : public TStringList {
public:
    TIDstringlist() = default;
    ~TIDstringlist() override;
    TIDstringlist(const TIDstringlist&) = delete;
    TIDstringlist& operator=(const TIDstringlist&) = delete;

    // Appends the text (or in a sorted list inserts it) with a new TIDobj holding the id.
    void AddID(const std::string& tekst, std::int32_t id);
    // Frees every line's object from the last line to the first, then removes the lines.
    void Clear() override;
    // An index outside 0..Count-1 is ignored; otherwise the line's object is freed and the line removed.
    void Delete(int index) override;
    // The id of the line; 0 for an index out of range or a line without id.
    std::int32_t GetID(int index) const;
    // The ids of all lines, skipping ids equal to 0, joined by ","; empty when there are none.
    std::string IDsCommaText() const;
    // The first line whose id equals id; -1 when none.
    int IndexOfID(std::int32_t id) const;
};

// Cuts a text into parts at a separator character.
class TcodeString {
public:
    explicit TcodeString(char scheidingsteken = ',') : Scheidingsteken(scheidingsteken) {}

    // Stores the text and sets the position to its first character.
    void SetTekst(const std::string& tekst);
    // When the position lies beyond the text: klaar is set and the result is empty. Otherwise klaar is
    // cleared and the result is the text from the position up to (not including) the next separator or the
    // end; the position moves past that separator. So "a;b;" gives a, b, then klaar; an empty part between
    // two separators is an empty result; the text after the last separator is given only when not empty.
    std::string VolgendDeel(bool& klaar);

    std::string Tekst;
    // 1-based position of the next character to read.
    int Positie = 1;
    char Scheidingsteken;
};

} // namespace halvorin
