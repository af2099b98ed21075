#pragma once

// Two short specifications of the return. TkxPrtModelB ("Specificatie houdsteractiviteiten e.d."): the
// income and costs of holding, licensing, financing and other activities with their balance, and three
// cascading yes/no questions. TkxPrtModelC ("Specificatie winst uit zeescheepvaart"): one row per ship and the
// total sea-shipping profit that goes to question 5 of the return. Both use the plain 100-twip columns.

#include "printouts/printout_base.h"

namespace halvorin {

class TkxPrtModelB : public TkxRtfReport {
public:
    TkxPrtModelB(std::vector<std::string>* lines, bool toFile);

    std::string ColumnTabs;   // the activity table: L33 R45 L46 R58 L59 R71 L72 R83 L84 R96

    bool Execute(bool open, const std::string& name) override;
    virtual void PartOneIntro();
    virtual void ActivityHeads();
    virtual void ActivityRowsAndQuestions();
};

// The print dialog's name for the holding specification; the texts follow the report language already.
class TkxEngModelB : public TkxPrtModelB {
public:
    using TkxPrtModelB::TkxPrtModelB;
};

class TkxPrtModelC : public TkxRtfReport {
public:
    TkxPrtModelC(std::vector<std::string>* lines, bool toFile);

    bool Execute(bool open, const std::string& name) override;
    virtual void ShipTable();

protected:
    void SchrijfSchepen(bool engels);
};

class TkxEngModelC : public TkxPrtModelC {
public:
    using TkxPrtModelC::TkxPrtModelC;
    void ShipTable() override;
};

} // namespace halvorin
