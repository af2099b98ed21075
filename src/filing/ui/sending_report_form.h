#pragma once

// "Verzendverslag voorkeur": the marks of the sending report, read from the local settings when the form is
// made and written back when it goes.

#include "filing/sending_report.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace halvorin {

class TIniFile;

class TVerzendVerslag : public QDialog {
public:
    // Without settings the defaults are shown and nothing is written.
    TVerzendVerslag(QWidget* ouder, TIniFile* instellingen, const std::string& sectie, const std::string& dirBrieven);
    ~TVerzendVerslag() override;

    void FormCreate();
    void FormDestroy();

    std::array<QCheckBox*, vmAantal> Marks{};
    std::array<QRadioButton*, 3> rbBrief{};
    std::array<std::string, 3> BriefBestanden;
    QPushButton* ebClose = nullptr;

private:
    TIniFile* ini_;
    std::string sectie_;
};

// Shows the preferences form modally over the owner with the open return's settings and releases it.
void ToonVerzendVerslagVoorkeur(QWidget* eigenaar);
// Modal showing of the form; tests replace it.
std::function<int(TVerzendVerslag&)>& VerzendVerslagModaal();

} // namespace halvorin
