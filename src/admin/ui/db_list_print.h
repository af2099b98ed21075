#pragma once

// Printing a database list (Ctrl+P): the dialog "Afdrukken lijst", the screen preview whose content is the
// list's printout, and the printout itself through the line engine (page head, column titles, rows), in
// landscape when the list is wider than a portrait line.

#include "reports/ui/screen_preview.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QPushButton;

namespace halvorin {

class THlvDbLijst;

// Writes the list's printout into the line engine's current output (one print job). Only the marked rows with
// alleenGemarkeerd. Landscape tells whether the list needed landscape. A stop request ends it with
// "Afdrukken gestopt door gebruiker"; other failures are reported. True only when the whole list was written.
bool DrukLijstAf(THlvDbLijst& lijst, bool alleenGemarkeerd, bool& liggend);
// Asks the running printout to stop at the next row.
void StopLijstAfdruk();

// The preview whose content is the list's printout.
class TfrmDbLijstSchermAf : public TfrmSchermPrtStrList {
public:
    TfrmDbLijstSchermAf(THlvDbLijst& lijst, bool alleenGemarkeerd, QWidget* eigenaar = nullptr);
    void VulAfdruk() override;

private:
    THlvDbLijst& lijst_;
    bool alleenGemarkeerd_;
};

class TfrmHlvDBlijstAfdrukken : public QDialog {
public:
    explicit TfrmHlvDBlijstAfdrukken(THlvDbLijst& lijst);
    ~TfrmHlvDBlijstAfdrukken() override;

    // "Verder...": the preview of the chosen rows, then the dialog closes.
    void Verder();
    bool AlleenGemarkeerd() const;
    QButtonGroup* WatAfdrukken() const { return watAfdrukken_; }

    // Shows the preview modally through the main form; tests replace it.
    std::function<void(THlvDbLijst& lijst, bool alleenGemarkeerd)> ToonVoorbeeld;

private:
    THlvDbLijst& lijst_;
    QButtonGroup* watAfdrukken_ = nullptr;
    QPushButton* afdrukken_ = nullptr;
    QPushButton* stoppen_ = nullptr;
    QPushButton* printer_ = nullptr;
};

// The list's Ctrl+P.
void AfdrukDialoogLijst(THlvDbLijst& lijst);

// Shows a preview of a list's printout modally, through the main form when there is one; afterwards the line
// engine no longer collects.
void ToonLijstVoorbeeld(const std::function<THlvDlgForm*(QWidget* eigenaar)>& maak);

} // namespace halvorin
