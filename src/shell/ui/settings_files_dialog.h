#pragma once

// The settings-files dialog ("Instellingenbestanden"): which settings files the program uses - the local file
// of the user (A), the all-users file (B), the legacy file (C) and the office's central file (D) with the
// database connection - and the changes of them: another or a new central file, the local file's folder, the
// programs folder, copying settings into the legacy file. A change of the central or local file ends the
// program. This is how an office moves from the embedded database to its database server.

#include "shell/settings_files.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace halvorin {

class THlvHoofdForm;
class THalvorinINI;

class TdlgIniInstellingen : public QDialog {
public:
    explicit TdlgIniInstellingen(THlvHoofdForm& hoofd);
    ~TdlgIniInstellingen() override;

    // The dialog's show: the current central file checked and the states set.
    void Vul();
    void ZetStatus();

    // The buttons.
    bool WijzigCentraal();
    bool NieuwCentraal();
    bool WijzigLokaal();
    bool WijzigProgrammaMap();
    bool BijwerkenOud();
    // OK; true when the dialog closes with OK. herstart tells whether the program ends.
    bool Ok(bool& herstart);

    // The checked choice of another central file (KiesNetwerkIni).
    bool KiesNetwerkIni(const std::string& bestand);

    // Whether the user administers the database; by default the data module's answer.
    std::function<bool()> IsDbBeheerder;
    // The file and folder dialogs; tests answer them. False when cancelled.
    std::function<bool(const std::string& beginMap, std::string& gekozen)> KiesCentraalBestand;
    std::function<bool(const std::string& kop, const std::string& beginMap, std::string& gekozen)> KiesMapDialoog;
    // Ends the program after a change of the central or local file.
    std::function<void()> BeeindigProgramma;

    TIniKeuze& Keuze() { return keuze_; }
    const std::string& ProgrammaMap() const { return programmaMap_; }
    QLabel* LokaalLabel() const { return lblLokaalIni_; }
    QLabel* AdminLabel() const { return lblIniAdmin_; }
    QLabel* OudLabel() const { return eeIniOld_; }
    QLabel* CentraalLabel() const { return lIniCentraal_; }
    QLabel* GeenSchrijfrechten() const { return geenRechten_; }
    QLabel* NieuwLabel() const { return nieuwLabel_; }
    QLabel* LoginLabel() const { return lLogin_; }
    QLabel* ProgrammaMapLabel() const { return lProgDir_; }
    QCheckBox* VerbindAlles() const { return cbxRI4Zid_; }
    QPushButton* WijzigCentraalKnop() const { return sbCentraalIni_; }
    QPushButton* NieuwKnop() const { return sbNieuw_; }
    QPushButton* WijzigLokaalKnop() const { return sbWijzigIniLokaal_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::string LokaalPad(int csidl) const;

    THlvHoofdForm& hoofd_;
    THalvorinINI& lokaal_;
    TIniKeuze keuze_;
    std::string programmaMap_;
    bool adminSchrijfbaar_ = false;
    QLabel* lblLokaalIni_ = nullptr;
    QLabel* lokaalAlleenLezen_ = nullptr;
    QLabel* lblIniAdmin_ = nullptr;
    QLabel* eeIniOld_ = nullptr;
    QLabel* lIniCentraal_ = nullptr;
    QLabel* geenRechten_ = nullptr;
    QLabel* nieuwLabel_ = nullptr;
    QLabel* lLogin_ = nullptr;
    QLabel* lInfProgDir_ = nullptr;
    QLabel* lProgDir_ = nullptr;
    QCheckBox* cbxRI4Zid_ = nullptr;
    QPushButton* sbWijzigIniLokaal_ = nullptr;
    QPushButton* sbIniOldBijwerken_ = nullptr;
    QPushButton* sbCentraalIni_ = nullptr;
    QPushButton* sbNieuw_ = nullptr;
    QPushButton* sbWijzigProgDir_ = nullptr;
};

// Shows the dialog modally over the main window (the settings menu's "Instellingenbestanden").
void ToonInstellingenbestanden(THlvHoofdForm& hoofd);

} // namespace halvorin
