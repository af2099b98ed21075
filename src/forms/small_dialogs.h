#pragma once

// Two small windows of the framework: the message with a "don't show this again" box, and the debug window.

#include <QDialog>
#include <QPointer>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace halvorin {

// "Melding": the message lines with OK and the box "Deze melding niet meer weergeven". Its callers fill the
// lines, the section and the key and run it modally; closed with the box ticked, it writes 1 under the key
// in the section of the local settings, which the callers test before they show the message again.
class TfrmNietMeerTonen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNietMeerTonen(QWidget* eigenaar = nullptr);

    std::string Sectie;
    std::string Sleutel;
    std::vector<std::string> Regels;

    QLabel* HlvEtiket1 = nullptr;
    QPushButton* btnOK = nullptr;
    QCheckBox* cbxMeldingWeergeven = nullptr;
    QPushButton* btnAnnuleren = nullptr;

    void done(int resultaat) override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
};

// The debug window: one read-only memo filling a window that stays on top.
class TDebugDlg : public QWidget {
    Q_OBJECT
public:
    explicit TDebugDlg(QWidget* eigenaar);
    QPlainTextEdit* Memo = nullptr;
};

// The one debug window while it exists.
extern QPointer<TDebugDlg> DebugDlg;

// Shows the debug window for the form: made on first use (owned by the form, at the screen's top left
// corner), emptied, 60 pixels high; the focus goes back to the form.
void ToonDebugVenster(QWidget* form);

} // namespace halvorin
