#pragma once

// The dialogs and objects of other libraries that the main form's take-out, conversion and export actions
// run: each is reached through one entry, installed at start-up by the library that owns it (the program
// wires them); tests install scripted ones. An empty entry answers as after Cancel.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace halvorin {

class TConversieHoofdForm;
class THlvWinstData;
struct TDocumentDialoog;

// "Maak een keuze": 105 (a file of the previous program year), 106 (a Solo file), 115 (last year's returns in
// the database); anything else when nothing was chosen.
using TConversieKeuzeDialoog = std::function<int(QWidget* eigenaar)>;
TConversieKeuzeDialoog& ConversieKeuzeDialoog();

// The conversion dialogs, over the main form's side of a conversion: "Converteren aangifte van XQ?? naar XQ??"
// (choice 105) and "Conversie uit vorig jaar" (choice 115 and code 23). Their modal result.
using TConversieDialoog = std::function<int(QWidget* eigenaar, TConversieHoofdForm& hoofd)>;
TConversieDialoog& VorigJaarBestandDialoog();
TConversieDialoog& ConversieDbDialoog();

// The release dialog of returns held by users; its modal result.
using TVrijgevenDialoog = std::function<int(QWidget* eigenaar)>;
TVrijgevenDialoog& VrijgevenAangiftenDialoog();

// The open and save dialogs of return files of these actions; by default the program's document dialog.
using TAangifteBestandKiezer =
    std::function<bool(const TDocumentDialoog& dialoog, std::string& gekozen, QWidget* eigenaar)>;
TAangifteBestandKiezer& AangifteBestandKiezer();

// One run of the annual accounts to or from an Excel workbook: the workbook, its dialog ("Importeren
// jaarstukken vanuit excel bestand") and the transfer object on the profit specification, released together
// when the run ends.
class TExcelJaarstukken {
public:
    virtual ~TExcelJaarstukken() = default;
    // The transfer object prepares the workbook for an import.
    virtual void Voorbereiden() = 0;
    // The import dialog, told whether the profit specification already holds figures; the option goes in
    // (1) and comes back as the user left it. The modal result (1 for OK).
    virtual int ToonImport(bool heeftCijfers, int& optie) = 0;
    // The workbook into the profit specification, with the option.
    virtual void Importeer(int optie) = 0;
    // The profit specification into the workbook; true when the workbook stays empty.
    virtual bool Exporteer() = 0;
    // The dialog saves the workbook.
    virtual void Bewaar() = 0;
};
using TExcelJaarstukkenMaker =
    std::function<std::unique_ptr<TExcelJaarstukken>(QWidget* eigenaar, THlvWinstData& winst)>;
TExcelJaarstukkenMaker& ExcelJaarstukkenIngang();

} // namespace halvorin
