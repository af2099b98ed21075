#pragma once

// The return checker as the main form holds it: made for the profit component when the main form is created
// and released when it is destroyed. The shell does not know the checks themselves; the filing library
// installs the maker at start-up. Without a maker the main form holds no checker.

#include <cstdint>
#include <functional>
#include <memory>

namespace halvorin {

class THlvWinstData;
class TStringList;

class TAangifteControleur {
public:
    virtual ~TAangifteControleur() = default;
    // Runs every check, appends the warnings to the list and answers 0, 2 (warnings) or 3 (errors).
    virtual std::uint8_t BepaalWinstaangiftemag(bool volledig, TStringList& lijst, bool metStatus) = 0;
    // Appends the notes of the open return as warnings and answers 0, 2 or 3 by their severities.
    virtual std::uint8_t VoegNotitiesToe(TStringList& /*lijst*/) { return 0; }
};

using TControleurMaker = std::function<std::unique_ptr<TAangifteControleur>(THlvWinstData& winst)>;
TControleurMaker& AangifteControleurMaker();

} // namespace halvorin
