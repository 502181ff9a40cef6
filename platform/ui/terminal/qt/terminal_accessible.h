#pragma once
// Screen readers reach the terminal text through an editable-text
// accessibility interface, installed once for every terminal view.
namespace lunesk {

class TerminalView;

void InstallTerminalAccessibility();
// Tells assistive tools that the text or the caret may have changed.
void NotifyTerminalAccessibility(TerminalView* view, int caret);

}  // namespace lunesk
