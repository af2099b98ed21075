#pragma once

// "Nieuwe EKA's/SBA's", the list of electronic assessment copies that still need attention (unread rows bold,
// old rows grey, rows whose objection term runs out in the warning colour, a status icon per row), with the
// EKA orders on its popup menu and the Delete key; and "Instellingen SBA Alert", the alert's settings for the
// user alone or, set by a database administrator, for all users. Both close at once when the sibling
// client-administration program is absent.

#include "admin/ui/db_list.h"
#include "forms/dialog_forms.h"

#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QToolButton;

namespace halvorin {

class THlvBitBtn;
class THlvCheckBox;
class THlvRadioGroup;
class TNewLabel;
class TDbEkaLijst;

// The alert list's grid: the calculated columns, the row colours and the status icons.
class TEkaAlertGrid : public THlvDbLijst {
    Q_OBJECT
public:
    explicit TEkaAlertGrid(QWidget* ouder = nullptr);
    // The text of a calculated column (Aanslag, Type, Soort, Uiterste_Betaaldatum); empty for other columns.
    std::string BerekendeTekst(int rij, const std::string& kolom) const;
    // The row's font and colour as the list draws them (not selected).
    void RijOpmaak(int rij, QFont& font, QColor& kleur) const;
    // The status icon's index of a row in the status image list; 0 without a status.
    int StatusIcoon(int rij) const;
    std::int32_t DagenTermijn = 10;
    double Nu = 0;

    void TekenCel(QPainter& painter, const QStyleOptionViewItem& optie, int rij, int kolom) override;
    void TextColoring(int kolom, bool geselecteerd, QFont& font, QColor& kleur) override;

private:
    int tekenRij_ = -1;
};

class TdlgEKAalert : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgEKAalert(QWidget* eigenaar = nullptr);
    ~TdlgEKAalert() override;

    void Initialiseer(void* parameter) override;

    TEkaAlertGrid* dbGridNieuweEKAs = nullptr;
    TNewLabel* LAantalEKAs = nullptr;
    THlvBitBtn* bbTerug = nullptr;
    THlvBitBtn* bbInstellingen = nullptr;
    THlvBitBtn* bbHelp = nullptr;
    THlvCheckBox* cbxIncArchief = nullptr;
    THlvCheckBox* cbxVerlopen = nullptr;
    QMenu* PopupMenuAanslagen = nullptr;
    QAction* mAfdrukkenEKAs = nullptr;
    QAction* mGelezen = nullptr;
    QAction* mOngelezen = nullptr;
    // Te beoordelen, Komt overeen, Wijkt af, Afgehandeld, Gearchiveerd.
    QAction* mStatus[5] = {};

    // Runs the settings dialog; reruns the query after OK. Tests install their own answer.
    std::function<int(QWidget* eigenaar)> InstellingenDialoog;

    void Openen();

private:
    std::unique_ptr<TDbEkaLijst> orders_;
};

class TdlgInstellingenEKAAlert : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgInstellingenEKAAlert(QWidget* eigenaar = nullptr);

    void Initialiseer(void* parameter) override;
    void UpdateTekst() override;
    void bbOkClick();

    TNewLabel* LGeenRechten = nullptr;
    THlvCheckBox* cbxNieuweEKA = nullptr;
    THlvCheckBox* cbxTermijn = nullptr;
    THlvCheckBox* cbxShowBijStart = nullptr;
    THlvCheckBox* cbxGlobalAlert = nullptr;
    QLineEdit* edDagen = nullptr;
    QToolButton* udDagen[2] = {};
    THlvRadioGroup* rgSelectEKA = nullptr;
    THlvBitBtn* bbKlanten = nullptr;
    THlvBitBtn* bbOk = nullptr;
    THlvBitBtn* bbCancel = nullptr;
    THlvBitBtn* bbHelp = nullptr;

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    std::string kantoorBECONnr_;
};

// At start-up: the main frame's "Te verwerken EKA's", its two speed buttons and "Instellingen EKA/SBA alert"
// open these dialogs.
void InstalleerEkaAlertSchermen();

} // namespace halvorin
