#pragma once

// The two small forms of the web-service client: the login form, in which the user enters the office's web
// account, and the settings form, in which the base URL or, in export mode, the export folder is chosen.
// The client's login and settings dialogs drive them through their interfaces.

#include "online/corvane_services.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace halvorin {

class THlvComboBox;

class TCorvanePassDlgForm final : public QDialog, public TCorvaneLoginVenster {
public:
    TCorvanePassDlgForm(TCorvaneKantoren& kantoren, QWidget* eigenaar = nullptr);

    // TCorvaneLoginVenster
    void ZetStatus(const std::string& status) override;
    void SetKantoorID(std::int64_t id) override;
    std::int64_t GetKantoorID() override;
    void SetGebruikersnaam(const std::string& naam) override;
    std::string GetGebruikersnaam() override;
    std::string GetWachtwoord() override;
    void ZetOnthouden(bool aan) override;
    bool Onthouden() override;
    bool Toon() override;

    // Whether the form may close with OK; marks the labels of empty fields red.
    bool FormCloseQuery();

    QLabel* lbNaam;
    QLineEdit* eGebruikersnaam;
    QLabel* lbWachtwoord;
    QLineEdit* eWachtwoord;
    QCheckBox* cbWachtwoordAantonen;
    QCheckBox* cbxOnthoudUsernamePassword;
    QLabel* LKantoor;
    THlvComboBox* cmbKantoren;
    QLabel* LStatusCode;
    QPushButton* bbOK;
    QPushButton* BitBtn2;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* object, QEvent* e) override;
    void accept() override;

private:
    void cmbKantorenCloseUp();
    void cbWachtwoordAantonenClick();

    TCorvaneKantoren& kantoren_;
};

class TDlgServerUrl final : public QDialog, public TCorvaneServerVenster {
public:
    explicit TDlgServerUrl(QWidget* eigenaar = nullptr);

    // TCorvaneServerVenster
    void ZetURL(const std::string& url) override;
    std::string URL() override;
    void ZetDefaultURL(const std::string& url) override { defaultUrl_ = url; }
    void ZetExport(bool aan) override;
    bool Export() override;
    bool Toon(const std::function<bool()>& controleer) override;

    // The folder dialog of the Browse button; by default Qt's own. True with the chosen folder.
    std::function<bool(std::string& map, const std::string& kop)> KiesMap;

    void cbxGebruikOpslaggebiedClick();
    void sbBladerenClick();
    void SpeedButton1Click();

    QLabel* LURL;
    QLineEdit* eURL;
    QToolButton* SpeedButton1;
    QToolButton* sbBladeren;
    QCheckBox* cbxGebruikOpslaggebied;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void accept() override;

private:
    std::string defaultUrl_;
    std::function<bool()> controleer_;
};

} // namespace halvorin
