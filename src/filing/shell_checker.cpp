/*
 * Connects the return checker to the shell: the factory placed in the shell's slot builds, for a
 * given profit component, an adapter that forwards both calls to its checker.
 */
#include "filing/shell_checker.h"

#include "filing/return_checker.h"
#include "shell/return_checker_slot.h"

namespace halvorin {

namespace {

class TWaarschuwingControleur final : public TAangifteControleur {
public:
    explicit TWaarschuwingControleur(THlvWinstData& winst) : checker_(winst) {}
    std::uint8_t BepaalWinstaangiftemag(bool volledig, TStringList& lijst, bool metStatus) override
    {
        return checker_.BepaalWinstaangiftemag(volledig, lijst, metStatus);
    }
    std::uint8_t VoegNotitiesToe(TStringList& lijst) override { return checker_.VoegNotitiesToe(lijst); }

private:
    // Held by value, so the checker lives exactly as long as its adapter.
    TWaarschuwing checker_;
};

} // namespace

void InstalleerAangifteControleur()
{
    AangifteControleurMaker() = [](THlvWinstData& winst) -> std::unique_ptr<TAangifteControleur> {
        return std::make_unique<TWaarschuwingControleur>(winst);
    };
}

} // namespace halvorin
