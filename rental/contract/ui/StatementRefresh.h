// What a statement saved from the payments view refreshes: the view's statement lines and, while the
// contract window is shown on a medium- or long-term contract whose total is the billed amount
// (LongPayType "1"), that window's billed amount.
#pragma once

class dlgRentPaymentView;

void RefreshAfterViewStatement(dlgRentPaymentView* view);
