#pragma once

// Five small printouts that each list one specification of the return: arbitrary depreciation, the fines
// and the other costs that may not (fully) be deducted, the profit distributions subject to dividend tax,
// and the notes attached to the return's pages. Each writes its title block, then its list in one
// keep-together block, so a list that does not fit on the rest of a page starts on the next one whole.

#include "printouts/printout_base.h"

#include <string>
#include <vector>

namespace halvorin {

// The shared frame: the specification printouts' settings, title block, empty line, the list, the end.
class TkxLijstRapport : public TkxRtfReport {
public:
    TkxLijstRapport(std::vector<std::string>* lines, bool toFile, std::string dutchTitle, std::string englishTitle);
    bool Execute(bool open, const std::string& name) override;

protected:
    virtual void ListSection() = 0;
    // The sub-heading between empty lines (not for the arbitrary depreciation).
    void SubHeading(const std::string& dutch, const std::string& english, const char* codes = "b");

private:
    std::string dutchTitle_, englishTitle_;
};

class TPrtWillAfsch : public TkxLijstRapport {
public:
    TPrtWillAfsch(std::vector<std::string>* lines, bool toFile);

protected:
    void ListSection() override;
};

// The fines and the other costs share their layout; only the list and the texts differ.
class TPrtKostenLijst : public TkxLijstRapport {
protected:
    TPrtKostenLijst(std::vector<std::string>* lines, bool toFile, bool boetes);
    void ListSection() override;

private:
    bool boetes_;
};

class TPrtBoetes : public TPrtKostenLijst {
public:
    TPrtBoetes(std::vector<std::string>* lines, bool toFile) : TPrtKostenLijst(lines, toFile, true) {}
};

class TPrtNietAfKosten : public TPrtKostenLijst {
public:
    TPrtNietAfKosten(std::vector<std::string>* lines, bool toFile) : TPrtKostenLijst(lines, toFile, false) {}
};

class TPrtDevTax : public TkxLijstRapport {
public:
    TPrtDevTax(std::vector<std::string>* lines, bool toFile);

protected:
    void ListSection() override;
};

class TPrtNotities : public TkxLijstRapport {
public:
    TPrtNotities(std::vector<std::string>* lines, bool toFile);

protected:
    void ListSection() override;
};

} // namespace halvorin
