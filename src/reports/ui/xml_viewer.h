#pragma once

// The XML and XBRL viewer ("Inhoud XML" / "Inhoud XBRL instance"): an XML text as a tree of four columns
// (element, value, context, unit), in XBRL mode with the elements' Dutch labels. History back and next,
// parent and child jumps, search, copying a name, a value, a subtree or a path, and saving the text as it was
// given. Shown modally for one text and freed by the caller.

#include "reports/xml_tree.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace halvorin {

class TXMLViewer : public QDialog {
public:
    explicit TXMLViewer(QWidget* ouder = nullptr);
    ~TXMLViewer() override;

    // Reads the lines into the tree and shows the viewer modally; false (nothing shown, the error reported)
    // when the text is no valid XML.
    bool ShowXML(const std::vector<std::string>& regels);
    // Reads the lines into the tree without showing; false with the error reported. For ShowXML and tests.
    bool LaadXML(const std::vector<std::string>& regels);

    void SetXbrlMode(bool aan);
    void SetSaveFileName(const std::string& naam);
    void SetKeepOpen(bool aan);
    bool GetKeepOpen() const;
    void SetExpandAll(bool aan);
    void LocateNode(int rij);
    void UpdateButtons();

    // The actions of the buttons, menu and keys.
    bool Zoek();
    void Terug();
    void Volgende();
    void Moeder();
    void VorigKind();
    void KopieNaam();
    void KopieXPath();
    void KopieWaarde();
    void OnderdelenUitklappen();
    void OnderdelenInklappen();
    bool Opslaan();

    // The element labels of XBRL mode; by default the program's element tables.
    TElementLabelZoeker Labels;
    // The save dialog: proposal in, chosen file out; false when cancelled. Tests answer it.
    std::function<bool(const std::string& voorstel, std::string& bestand)> KiesOpslaanBestand;
    // Modal showing; tests replace it.
    std::function<int(QDialog&)> ToonModaal;

    const TXmlBoom& Boom() const { return boom_; }
    TXmlBoom& Boom() { return boom_; }
    QTreeWidget* Tree() const { return tree_; }
    int FocusRij() const;
    QTreeWidgetItem* Item(int rij) const;
    QLineEdit* ZoekVeld() const { return zoekTekst_; }
    QCheckBox* Omhoog() const { return omhoog_; }
    QCheckBox* HeelWoord() const { return heelWoord_; }
    QCheckBox* GelijkeLetters() const { return gelijk_; }
    QToolButton* TerugKnop() const { return terug_; }
    QToolButton* VolgendeKnop() const { return volgende_; }
    QToolButton* MoederKnop() const { return moeder_; }
    QToolButton* KindKnop() const { return kind_; }
    QToolButton* UitklapKnop() const { return uitklappen_; }
    QMenu* Menu() const { return menu_; }
    QString StatusTekst(int paneel) const;
    bool XbrlMode() const { return xbrl_; }
    bool ExpandedAll() const { return expandedAll_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* object, QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void SelectieGewijzigd();
    void RijUitgeklapt(QTreeWidgetItem* item);
    void Klap(QTreeWidgetItem* item, bool open);
    void InklappenAlles();

    TXmlBoom boom_;
    std::vector<std::string> source_;
    std::vector<QTreeWidgetItem*> items_;
    bool xbrl_ = false;
    bool expandedAll_ = false;
    bool bezig_ = false;
    std::string opslagNaam_;
    QTreeWidget* tree_ = nullptr;
    QLineEdit* zoekTekst_ = nullptr;
    QCheckBox* omhoog_ = nullptr;
    QCheckBox* heelWoord_ = nullptr;
    QCheckBox* gelijk_ = nullptr;
    QToolButton* terug_ = nullptr;
    QToolButton* volgende_ = nullptr;
    QToolButton* moeder_ = nullptr;
    QToolButton* kind_ = nullptr;
    QToolButton* uitklappen_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* openHouden_ = nullptr;
    QAction* geheelUit_ = nullptr;
    QAction* onderdelenUit_ = nullptr;
    QAction* moederActie_ = nullptr;
    QAction* kindActie_ = nullptr;
    QLabel* paneel_[2] = {nullptr, nullptr};
};

} // namespace halvorin
