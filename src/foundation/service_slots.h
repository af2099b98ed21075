#pragma once

// The registry of the program's service slots. A slot is how one part reaches a service that another part
// provides: a function, an interface pointer or a data source, alone or grouped in a struct of entries. Every
// slot is declared through HLV_INGANG, which defines its accessor and makes the slot known here by name at
// start-up, whether or not anything filled or touched it yet. The program's installation fills the slots; a
// check walks the registry and names the ones left empty.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace halvorin {

// Called with each slot's name and whether it is filled.
using TIngangBezoeker = std::function<void(const std::string& naam, bool gevuld)>;

// One registered slot; the registry keeps a pointer, the slot lives as long as the program.
class TGemeldeIngang {
public:
    explicit TGemeldeIngang(const char* naam);
    TGemeldeIngang(const TGemeldeIngang&) = delete;
    TGemeldeIngang& operator=(const TGemeldeIngang&) = delete;
    const char* Naam() const { return naam_; }
    // Visits the slot (a group: each of its entries, named "group.entry").
    virtual void Bezoek(const TIngangBezoeker& bezoeker) const = 0;
    // What puts the slot back to its value of now; empty for a slot whose value cannot be copied.
    virtual std::function<void()> Bewaar() const = 0;

protected:
    ~TGemeldeIngang() = default;

private:
    const char* naam_;
};

// Visits every registered slot, in name order.
void VoorElkeGemeldeIngang(const TIngangBezoeker& bezoeker);

// Takes the value of every registered slot; calling the answer puts every slot back to that value. A run of
// the program inside another (a test) leaves the services as it found them.
std::function<void()> BewaarIngangen();

// A function or pointer is filled when it is set.
template <class T>
bool IngangGevuld(const T& waarde)
{
    if constexpr (std::is_pointer_v<T>)
        return waarde != nullptr;
    else
        return static_cast<bool>(waarde);
}

// A group of slots names its entries through a VoorElkeIngang(group&, f) beside its struct.
template <class T>
concept IngangGroep = requires(T& groep) {
    VoorElkeIngang(groep, [](const char*, const auto&) {});
};

template <class T>
class TIngang final : public TGemeldeIngang {
public:
    template <class... A>
    explicit TIngang(const char* naam, A&&... begin) : TGemeldeIngang(naam), Waarde(std::forward<A>(begin)...)
    {
    }
    void Bezoek(const TIngangBezoeker& bezoeker) const override
    {
        if constexpr (IngangGroep<T>) {
            const std::string groep = std::string(Naam()) + ".";
            VoorElkeIngang(const_cast<T&>(Waarde), [&](const char* naam, const auto& ingang) {
                bezoeker(groep + naam, IngangGevuld(ingang));
            });
        } else {
            bezoeker(Naam(), IngangGevuld(Waarde));
        }
    }
    std::function<void()> Bewaar() const override
    {
        if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
            auto* ingang = const_cast<TIngang*>(this);
            return [ingang, kopie = Waarde] { ingang->Waarde = kopie; };
        } else {
            return {};
        }
    }
    T Waarde;
};

} // namespace halvorin

#define HLV_INGANG_PLAK2(a, b) a##b
#define HLV_INGANG_PLAK(a, b) HLV_INGANG_PLAK2(a, b)

// Defines the slot's accessor `T& Naam()` over one registered slot object, optionally with a starting value,
// and touches it at start-up so that the registry knows it before anything asks for it.
#define HLV_INGANG(T, Naam, ...)                                                                              \
    T& Naam()                                                                                                 \
    {                                                                                                         \
        static ::halvorin::TIngang<T> ingang(#Naam __VA_OPT__(, ) __VA_ARGS__);                               \
        return ingang.Waarde;                                                                                 \
    }                                                                                                         \
    [[maybe_unused]] static const bool HLV_INGANG_PLAK(hlvIngangGemeld, __LINE__) = (static_cast<void>(Naam()), true)
