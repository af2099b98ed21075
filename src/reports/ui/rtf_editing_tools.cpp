#include "reports/ui/rtf_editing_tools.h"

#include "platform/rtf/ui/program_printer.h"
#include "platform/rtf/ui/rtf_page_layout.h"
#include "platform/rtf/ui/rtf_painting.h"

#include <QAction>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>

namespace halvorin {

void VoegOpmaakKnoppenToe(QToolBar& balk, const std::function<QTextEdit*()>& editor)
{
    const auto opmaak = [&balk, editor](const char* tekst, const char* hint, void (*zet)(QTextEdit&)) {
        QAction* a = balk.addAction(QString::fromUtf8(tekst));
        a->setToolTip(QString::fromUtf8(hint));
        QObject::connect(a, &QAction::triggered, &balk, [editor, zet] {
            if (QTextEdit* e = editor())
                zet(*e);
        });
    };
    opmaak("V", "Vet", [](QTextEdit& e) {
        e.setFontWeight(e.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    });
    opmaak("C", "Cursief", [](QTextEdit& e) { e.setFontItalic(!e.fontItalic()); });
    opmaak("O", "Onderstrepen", [](QTextEdit& e) { e.setFontUnderline(!e.fontUnderline()); });
    opmaak("L", "Links uitlijnen", [](QTextEdit& e) { e.setAlignment(Qt::AlignLeft); });
    opmaak("M", "Centeren", [](QTextEdit& e) { e.setAlignment(Qt::AlignHCenter); });
    opmaak("U", "Uitvullen", [](QTextEdit& e) { e.setAlignment(Qt::AlignJustify); });
    opmaak("R", "Rechts uitlijnen", [](QTextEdit& e) { e.setAlignment(Qt::AlignRight); });
    opmaak("+", "Inzoomen", [](QTextEdit& e) { e.zoomIn(); });
    opmaak("-", "Uitzoomen", [](QTextEdit& e) { e.zoomOut(); });
}

TRtfLiniaal::TRtfLiniaal(QWidget* ouder) : QWidget(ouder)
{
    setFixedHeight(18);
}

void TRtfLiniaal::Zet(QTextEdit* editor, const rtf::RtfPagina& papier)
{
    editor_ = editor;
    breedte_ = (papier.breedte - papier.margeLinks - papier.margeRechts) / 15.0;
    update();
}

void TRtfLiniaal::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    const double links = editor_ ? editor_->document()->documentMargin() + 1 : 5;
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(QRectF(links, 2, breedte_, height() - 5));
    p.setPen(palette().color(QPalette::Text));
    const double perCm = 96.0 / 2.54;
    for (int cm = 1; cm * perCm < breedte_; ++cm)
        p.drawLine(QPointF(links + cm * perCm, height() - 6), QPointF(links + cm * perCm, height() - 3));
    if (!editor_)
        return;
    const QTextBlockFormat blok = editor_->textCursor().blockFormat();
    for (const QTextOption::Tab& tab : blok.tabPositions()) {
        const double x = links + tab.position;
        p.drawLine(QPointF(x, 4), QPointF(x, height() - 7));
        p.drawLine(QPointF(x, height() - 7), QPointF(tab.type == QTextOption::RightTab ? x - 4 : x + 4, height() - 7));
    }
}

void ToonRtfVoorbeeld(QWidget* ouder, const rtf::RtfDocument& model, const QString& titel,
                      const std::function<int(QDialog&)>& toon)
{
    QPrintPreviewDialog dlg(ouder);
    dlg.setWindowTitle(titel);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&model](QPrinter* printer) {
        const rtf::RtfPaginaOpmaak opmaak(model);
        rtf::ZetPaginaFormaat(*printer, opmaak);
        QPainter painter(printer);
        rtf::TekenPaginas(opmaak, *printer, painter, {});
    });
    toon(dlg);
}

bool DrukRtfModel(const rtf::RtfDocument& model, const std::vector<int>& paginas, const std::string& titel,
                  std::string& fout)
{
    const rtf::RtfPaginaOpmaak opmaak(model);
    std::vector<int> lijst = paginas;
    if (lijst.empty())
        lijst = rtf::PaginaBereik(1, opmaak.AantalPaginas(), opmaak.AantalPaginas());
    Printer().ZetTitel(titel);
    return Printer().DrukDocument(opmaak, lijst, fout);
}

} // namespace halvorin
