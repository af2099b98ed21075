#pragma once

// The multi-line label: its text is its list of lines, drawn one under the other with a gap that grows with
// the font size.

#include "forms/house_labels.h"

#include <string>
#include <vector>

namespace halvorin {

class THlvEtiket : public THlvCustomLabel {
public:
    explicit THlvEtiket(QWidget* ouder = nullptr);

    THuisRol Rol() const override { return THuisRol::Etiket; }

    const std::vector<std::string>& Lines() const { return lines_; }
    void SetLines(const std::vector<std::string>& regels);
    int LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(int waarde);
    // Always 0; a value given is ignored.
    int TekstHoogte() const { return 0; }
    void SetTekstHoogte(int /*waarde*/) {}
    // Always false; setting it relays the label out.
    bool BestFit() const { return false; }
    void SetBestFit(bool /*waarde*/) { Vernieuw(); }

    // The gap between two lines: LineSpacing x f x 2 when f = font size / 9 is above 1, else
    // LineSpacing x f x 1.4, rounded half to even.
    int RegelAfstand() const;
    // The font's cell height plus its external leading.
    int RegelHoogte() const;

    // Relayout and repaint.
    void Vernieuw();

    void PasOpmaakToe(TLabelOpmaak opmaak, int grootte, const std::string& naam) override;
    void VervangTeksten(const std::function<std::string(const std::string&)>& vervang) override;

protected:
    QSize TekstMaat() const override;
    void AdjustBounds() override;
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<std::string> lines_;
    int lineSpacing_ = 2;
};

} // namespace halvorin
