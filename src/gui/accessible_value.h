#pragma once
// Labels that show a value (an amount, a date): a screen reader reads them by what they
// are ("Federal tax") with the value shown, and an empty one as empty, never as the title
// of the frame around it.
#include <QString>

class QLabel;

namespace corvella::gui {

// Marks `l` as the value of `name`; the name may change later with setAccessibleName.
void markValueLabel(QLabel* l, const QString& name);
// Whether `l` was marked.
bool isValueLabel(const QLabel* l);
// Makes the marked labels read as above; once per application, before any window shows.
void installValueLabelAccessibility();

}  // namespace corvella::gui
