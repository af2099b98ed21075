#pragma once

// The assessment printout in the screen preview of line reports: the report of TAanslagAfdruk
// (workflow/assessment_printout.h) in small print and landscape, printable from the preview.

#include "reports/ui/screen_preview.h"
#include "workflow/assessment_printout.h"

namespace halvorin {

class TfrmAanslagSchermAf : public TfrmSchermPrtStrList {
    Q_OBJECT
public:
    explicit TfrmAanslagSchermAf(QWidget* eigenaar = nullptr);

    // The parameter points to the assessment record to print (a copy is kept).
    void Initialiseer(void* parameter) override;
    void VulAfdruk() override;

    const TAanslagAfdruk& Afdruk() const { return afdruk_; }

private:
    TAanslagAfdruk afdruk_;
};

// Runs the preview modally over the main window on a copy of the record.
void DrukAanslagAf(const THlvAanslagRec& aanslag);

} // namespace halvorin
