#pragma once

#include "platform/services.h"

namespace tarivo {

struct DialState;
struct PopupMenu;

inline constexpr const char* kAutoHangCaption = "&Automatisch Auflegen";
inline constexpr const char* kAutoHangMinutesMessage =
    "Bitte geben Sie die Minuten als ganze Zahl ab 1 ein, zum Beispiel 30.";

// A click on "&Automatisch Auflegen": marked, it asks after how many minutes (again while
// the answer is no whole number of 1 or more) and shows them in its caption; unmarked or
// cancelled it stops. The minute timer runs exactly while the item is marked.
void MnuAutoHangClick(PopupMenu& menu, DialState& dial, const Services& services);

// Once a minute while the timer runs: one minute less; at 0 the line is hung up and the
// item returns to its first state.
void TmrHangUpTimer(PopupMenu& menu, DialState& dial, const Services& services);

// The item as it is when no connection is present.
void ResetAutoHang(PopupMenu& menu, DialState& dial);

}  // namespace tarivo
