#pragma once

// The country chooser as the column grid uses it: the administration's screens provide the dialog and install
// a maker at start-up; the grid's country-code command creates one per use.

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace halvorin {

class TLandKiezer {
public:
    virtual ~TLandKiezer() = default;
    // Loads and lays out the country list of a kind (the grid uses kind 1).
    virtual void LaadLanden(int soort) = 0;
    // Selects the country with exactly this code, else the "(geen)" entry.
    virtual void ZoekOpCode(const std::string& code) = 0;
    // Runs the dialog modally; true when it was closed with OK.
    virtual bool ToonModaal() = 0;
    // The selected country's code (empty for "(geen)").
    virtual std::string GekozenCode() const = 0;
};

using TLandKiezerMaker = std::function<std::unique_ptr<TLandKiezer>(QWidget* eigenaar)>;

void InstalleerLandKiezer(TLandKiezerMaker maker);
// A new chooser owned by the given form, or nullptr when none is installed.
std::unique_ptr<TLandKiezer> MaakLandKiezer(QWidget* eigenaar);

} // namespace halvorin
