// The recording editor's report base for this test program.

#include "workflow/kale_rapport.h"
