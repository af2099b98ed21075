/*
 * Keeps lists of raw object pointers and of texts with ids, where the derived lists decide what is
 * freed. The base list only stores pointers; the owning list overrides Delete and Clear to free
 * the items as well, and code that must take an entry out without freeing it calls the base Delete
 * by its qualified name. In the id list each line's object is freed before its line goes. Failed
 * index checks raise EHlvFouten before anything is changed. A small text cutter at the end keeps
 * its place between calls in a 1-based position.
 */
#include "foundation/house_lists.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace halvorin {

// Demangles the runtime type name, so a descendant is reported under its own class; when
// demangling fails the raw name is used.
std::string KlasseNaam(const TObject& object)
{
    const char* ruw = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> leesbaar(abi::__cxa_demangle(ruw, nullptr, nullptr, &status),
                                                     std::free);
    std::string naam = status == 0 && leesbaar ? leesbaar.get() : ruw;
    // Drop the namespaces in front of the class's own name (not those inside template arguments).
    const std::size_t sjabloon = naam.find('<');
    // The search runs backwards from the first '<', or from the end when there is none:
    // "halvorin::TLijst<std::string>" gives "TLijst<std::string>".
    const std::size_t scheiding = naam.rfind("::", sjabloon);
    if (scheiding != std::string::npos)
        naam.erase(0, scheiding + 2);
    return naam;
}

// THlvList

void THlvList::IndexFout(int index)
{
    throw EHlvFouten("List index out of bounds (" + std::to_string(index) + ")");
}

void THlvList::ControleerIndex(int index) const
{
    if (index < 0 || index >= Count())
        IndexFout(index);
}

TObject* THlvList::Get(int index) const
{
    if (index < 0 || index >= Count())
        throw EHlvFouten("THlvList Get: Fout op " + KlasseNaam(*this) + ". Index=" + std::to_string(index) +
                         ". Count=" + std::to_string(Count()));
    return items_[static_cast<std::size_t>(index)];
}

void THlvList::Put(int index, TObject* item)
{
    // Called for its check alone; the item it returns is not used.
    Get(index);
    items_[static_cast<std::size_t>(index)] = item;
}

int THlvList::Add(TObject* item)
{
    items_.push_back(item);
    return Count() - 1;
}

void THlvList::Insert(int index, TObject* item)
{
    // An index equal to Count is accepted and appends.
    if (index < 0 || index > Count())
        IndexFout(index);
    items_.insert(items_.begin() + index, item);
}

void THlvList::Delete(int index)
{
    ControleerIndex(index);
    items_.erase(items_.begin() + index);
}

void THlvList::Clear()
{
    items_.clear();
}

int THlvList::IndexOf(const TObject* item) const
{
    const auto gevonden = std::find(items_.begin(), items_.end(), item);
    return gevonden == items_.end() ? -1 : static_cast<int>(gevonden - items_.begin());
}

int THlvList::Remove(const TObject* item)
{
    const int index = IndexOf(item);
    // The qualified call bypasses a descendant's Delete, so an owning list does not free the item
    // here either.
    if (index >= 0)
        THlvList::Delete(index);
    return index;
}

void THlvList::Exchange(int index1, int index2)
{
    ControleerIndex(index1);
    ControleerIndex(index2);
    std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
}

void THlvList::Move(int from, int to)
{
    if (from == to)
        return;
    ControleerIndex(from);
    ControleerIndex(to);
    TObject* item = items_[static_cast<std::size_t>(from)];
    items_.erase(items_.begin() + from);
    // The target index counts in the list after the removal: Move(0, 2) on A, B, C gives B, C, A.
    items_.insert(items_.begin() + to, item);
}

void THlvList::Sort(const std::function<int(TObject*, TObject*)>& vergelijk)
{
    std::stable_sort(items_.begin(), items_.end(),
                     [&vergelijk](TObject* a, TObject* b) { return vergelijk(a, b) < 0; });
}

// THlvObjectList

THlvObjectList::THlvObjectList(bool /*ownsObjects*/) {}

THlvObjectList::~THlvObjectList()
{
    THlvObjectList::Clear();
}

void THlvObjectList::Clear()
{
    // Going from the end keeps the remaining indexes valid, and the virtual Delete lets a
    // descendant's version run, except from the destructor, where this class's own Delete is used.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
    THlvList::Clear();
}

void THlvObjectList::Delete(int index)
{
    TObject* item = GetItem(index);
    // Detach before freeing, so that a destructor that looks at the list never finds the freed item.
    THlvList::Delete(index);
    delete item;
}

TObject* THlvObjectList::Extract(TObject* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    // The base Delete is named explicitly; the virtual one would free the item that is handed to
    // the caller.
    THlvList::Delete(index);
    return item;
}

// THlvStringList

std::string THlvStringList::Get(int index) const
{
    if (index < 0 || index >= Count())
        throw EHlvFouten("THlvStringList Get: Fout op " + KlasseNaam(*this) + ". Index=" +
                         std::to_string(index) + ". Count=" + std::to_string(Count()));
    return TStringList::Get(index);
}

// TIDstringlist

TIDstringlist::~TIDstringlist()
{
    TIDstringlist::Clear();
}

void TIDstringlist::AddID(const std::string& tekst, std::int32_t id)
{
    // The smart pointer holds the object until the list has it, so it is also freed when AddObject
    // throws.
    auto object = std::make_unique<TIDobj>(id);
    const int aantal = Count();
    const int index = AddObject(tekst, object.get());
    // A sorted list that ignored a duplicate text kept the line it had: the new id is not attached.
    (void)index;
    if (Count() > aantal)
        object.release();
}

void TIDstringlist::Clear()
{
    for (int i = Count() - 1; i >= 0; --i) {
        delete Objects(i);
        // Cleared at once, so the line does not keep a pointer to a freed object.
        SetObjects(i, nullptr);
    }
    TStringList::Clear();
}

void TIDstringlist::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    TObject* object = Objects(index);
    SetObjects(index, nullptr);
    delete object;
    TStringList::Delete(index);
}

std::int32_t TIDstringlist::GetID(int index) const
{
    if (index < 0 || index >= Count())
        return 0;
    // A missing object, or one that is not a TIDobj, counts as id 0. IndexOfID(0) therefore finds
    // the first such line too.
    const auto* id = dynamic_cast<const TIDobj*>(Objects(index));
    return id ? id->ID : 0;
}

std::string TIDstringlist::IDsCommaText() const
{
    std::string tekst;
    for (int i = 0; i < Count(); ++i) {
        const std::int32_t id = GetID(i);
        if (id == 0)
            continue;
        if (!tekst.empty())
            tekst += ',';
        tekst += std::to_string(id);
    }
    return tekst;
}

int TIDstringlist::IndexOfID(std::int32_t id) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetID(i) == id)
            return i;
    return -1;
}

// TcodeString

void TcodeString::SetTekst(const std::string& tekst)
{
    Tekst = tekst;
    Positie = 1;
}

std::string TcodeString::VolgendDeel(bool& klaar)
{
    if (Positie < 1 || static_cast<std::size_t>(Positie) > Tekst.size()) {
        klaar = true;
        return {};
    }
    klaar = false;
    const std::size_t begin = static_cast<std::size_t>(Positie) - 1;
    std::size_t eind = Tekst.find(Scheidingsteken, begin);
    if (eind == std::string::npos)
        eind = Tekst.size();
    // One step passes the separator and one converts to the 1-based position: in "a;b" the
    // separator is at 1, so the next part starts at 3. Without a separator the position ends
    // beyond the text, and the next call sets klaar.
    Positie = static_cast<int>(eind) + 2;
    return Tekst.substr(begin, eind - begin);
}

} // namespace halvorin
