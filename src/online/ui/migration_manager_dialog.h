#pragma once

// "Migratie manager": the office's return documents on five tabs by migration state; uploads up to ten
// selected returns at a time, checks the uploaded ones and resets states.

#include "forms/dialog_forms.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QTabBar;

namespace halvorin {

class TCorvaneSync;
class THlvDbLijst;

// What the manager needs of the main window.
struct TMigratieManagerDiensten {
    std::function<TCorvaneSync*()> Sync;
    // The migration file of a document as bytes.
    std::function<bool(std::int64_t documentID, std::string& stroom, std::string& fout)> MaakStroom;
    std::function<bool(std::int64_t documentID)> RechtOpDocument;
    std::string SoortDocument = "Kelvra2022";
};
// The services the manager uses; the installation fills them.
TMigratieManagerDiensten& MigratieManagerDiensten();
// Every service by name, for the check that the program fills them all.
template <class F>
void VoorElkeIngang(TMigratieManagerDiensten& d, F&& f)
{
    f("Sync", d.Sync);
    f("MaakStroom", d.MaakStroom);
    f("RechtOpDocument", d.RechtOpDocument);
}
// The text of a calculated column (Document, VerzondenOp, StatusMigratie) of a row of the manager's list.
std::string MigratieCelTekst(THlvDbLijst& lijst, int rij, const std::string& veld);

class TdlgMigratie : public THlvDlgForm {
public:
    explicit TdlgMigratie(QWidget* eigenaar = nullptr);
    ~TdlgMigratie() override;

    // The parameter is the tab index (an int).
    void Initialiseer(void* parameter) override;
    void InitVarList() override;
    void SetHelpContext() override;

    void Refresh();
    void SetButtons(bool bezig);
    void ZetTab(int tab);
    int Tab() const;
    void bbMigreerClick();
    void MigreerSelectie();
    void bbStatusClick();
    void dblMigratieDelPress();
    void bbAccountClick();
    std::int64_t KantoorID() const { return kantoorID_; }

    QTabBar* TabControl1 = nullptr;
    THlvDbLijst* dblMigratie = nullptr;
    QLabel* LKlikOpStatus = nullptr;
    QLabel* LOpslaggebied = nullptr;
    QLabel* LMelding = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* bbStop = nullptr;
    QPushButton* bbMigreer = nullptr;
    QPushButton* bbStatus = nullptr;
    QPushButton* bbVerwijder = nullptr;
    QGroupBox* gbKantoor = nullptr;
    QLabel* LKantoorNaam = nullptr;
    QPushButton* bbKantoor = nullptr;
    QGroupBox* gbCorvaneAccount = nullptr;
    QLabel* LUserName = nullptr;
    QPushButton* bbAccount = nullptr;
    QPushButton* bbSluiten = nullptr;
    QPushButton* bbHelp = nullptr;

protected:
    void Activering() override;
    bool ToetsVooraf(QKeyEvent* toets) override;

private:
    TCorvaneSync* Sync() const;
    void LeesAccount();
    void BeginVoortgang(const std::string& tekst, int maximum);
    void Stap();
    bool ExportModus() const;

    std::int64_t kantoorID_ = 0;
    std::atomic<bool> stop_{false};
    bool bezig_ = false;
    std::string kantoorTekst_;
};

} // namespace halvorin
