#pragma once

// The first five pages of the annual accounts: "Gegevens jaarstuk" with the company data of the package
// shown, the send choice, the four change boxes of a subsidiary and the file and print buttons, and the
// pages of a subsidiary that joined ("Voeging"), left ("Ontvoeging_1", "Ontvoeging_2") or was dissolved
// ("Ontbinding"). Every value is a field of the active profit package.

#include "screens/ui/return_screen_parts.h"

#include <QObject>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QPushButton;
class QWidget;

namespace halvorin {

class THlvCheckBox;
class THlvNb;
class THlvRadioGroup;
class TKolomGrid;
class TNewLabel;
class TXqSubForm;

// Asks the file of a package export (opslaan) or import; empty when cancelled. By default the file dialog
// with the extension "V22W"; tests install their own.
using TPakketBestandVraag = std::function<std::string(bool opslaan)>;
void ZetPakketBestandVraag(TPakketBestandVraag vraag);
// The import of external annual accounts, which its own dialog installs; nothing without one. It answers
// whether figures were imported, and the page is then refreshed.
void ZetExterneJaarstukImport(std::function<bool()> start);

class TJaarstukAlgemeen : public QObject {
    Q_OBJECT
public:
    // Builds the pages on the notebook pages "Algemeen" .. "Ontbinding" (notebook indexes 5 to 9).
    TJaarstukAlgemeen(TXqSubForm* form, THlvNb* nb);

    // Page 0 to 4 of the annual accounts, for the package index shown (-1 the consolidated or only one).
    void Koppel(int pagina, int pakketIndex);
    void UpdateTekst(int pagina);
    void Calc(int pagina);

    void ebExportClick();
    void ebImportClick();
    void cbIsGevoegdClick(THlvCheckBox* box);

    // Page 0.
    TKolomGrid *kgCompanyName = nullptr, *kgVgFiscNr = nullptr, *kgVgActiviteiten = nullptr;
    TNewLabel *lFiscaalAttentie = nullptr, *lbFiscNumJump = nullptr, *lbFiscNumNormaal = nullptr;
    THlvRadioGroup* rgAlleenFiscaalSturen = nullptr;
    TNewLabel* lbAlleenFiscaalSturen = nullptr;
    THlvCheckBox* cbSendOnlyComm = nullptr;
    std::array<THlvCheckBox*, 4> Wijzigingen{};   // cbIsGevoegd, cbIsOntvoegd, cbIsOntbonden, cbVoegOntvoeg
    TNewLabel *lbMaxEen = nullptr, *lbVoegHint = nullptr;
    QPushButton *sbExportLocaal = nullptr, *sbImportLocaal = nullptr, *slImportTotaal = nullptr,
                *ebPrinter = nullptr, *sbInvoerPrt = nullptr, *sbVoegingPrint = nullptr, *sbOmzetPrint = nullptr;
    // Pages 2 and 3: the questions A to E and the groups that follow them.
    THlvRadioGroup *rgToepArt15ai = nullptr, *rgArt15aiBezitOvern = nullptr, *rgArt15aiNietBezitOvern = nullptr,
                   *rgVormHerinvRes = nullptr, *rgAanwHerinvRes = nullptr;
    std::vector<QWidget*> BVraag, grOntvoeging1, CVraag, DVraag, EVraag, grOntvoeging2, grOntvoeging3;

private:
    void BouwAlgemeen(QWidget* pagina);
    void BouwVoeging(QWidget* pagina);
    void BouwOntvoeging1(QWidget* pagina);
    void BouwOntvoeging2(QWidget* pagina);
    void BouwOntbinding(QWidget* pagina);
    void KoppelAlgemeen(int pakketIndex);

    TXqSubForm* form_;
    std::array<TKoppelingen, 5> koppelingen_;
    int pakketIndex_ = -1;
    std::string naam_, fiscNr_, activiteit_;   // copies of the return's company data
};

} // namespace halvorin
