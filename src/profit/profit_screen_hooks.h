#pragma once

// What the profit section asks of the screens, installed by the screen layer at start-up. Without an
// installed hook the section does its work without showing anything.

#include <functional>
#include <memory>

namespace halvorin {

class THlvWinstData;

// A progress window for a load or save of many members: set to a percentage, closed when destroyed.
class TWinstVoortgangVenster {
public:
    virtual ~TWinstVoortgangVenster() = default;
    virtual void SetVoortgang(int percentage) = 0;
};

using TWinstVoortgangMaker = std::function<std::unique_ptr<TWinstVoortgangVenster>()>;
using TWinstRapportToner = std::function<void(THlvWinstData&)>;

// The hooks; each answers the one installed before.
TWinstVoortgangMaker ZetWinstVoortgangMaker(TWinstVoortgangMaker maker);
TWinstRapportToner ZetWinstRapportToner(TWinstRapportToner toner);
std::function<void()> ZetTussenRijenHaak(std::function<void()> haak);

// A load or save of more than this many members shows the progress window.
constexpr int kVoortgangVanafLeden = 10;

// The progress of one load or save: shown for more than kVoortgangVanafLeden members, closed when this
// object ends (on every exit of the load or save).
class TWinstVoortgang {
public:
    explicit TWinstVoortgang(int aantalLeden);
    ~TWinstVoortgang();
    TWinstVoortgang(const TWinstVoortgang&) = delete;
    TWinstVoortgang& operator=(const TWinstVoortgang&) = delete;
    // After member i (counting from 0): i * 100 / n.
    void NaLid(int i);

private:
    std::unique_ptr<TWinstVoortgangVenster> venster_;
    int aantal_;
};

// Runs the hook between rows of ClearData, when one is installed.
void TussenRijen();
// Shows the report dialog through the installed hook; false when none is installed.
bool ToonWinstRapport(THlvWinstData& data);

} // namespace halvorin
