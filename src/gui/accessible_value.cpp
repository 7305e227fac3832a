/*
 * Marks a QLabel with a dynamic property. One factory, installed once, gives each marked label an
 * interface that reads its name from accessibleName and its value from the label's text. For an
 * unmarked label the factory returns nullptr, which leaves that label to Qt's own handling.
 */
#include "gui/accessible_value.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace corvella::gui {

namespace {

constexpr const char* kValueProperty = "corvellaValueLabel";

class AccessibleValueLabel : public QAccessibleWidget {
  public:
    explicit AccessibleValueLabel(QLabel* l) : QAccessibleWidget(l, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return widget()->accessibleName();
            case QAccessible::Value:
                return static_cast<const QLabel*>(widget())->text();
            case QAccessible::Description:
                return widget()->accessibleDescription();
            default:
                return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* valueLabelFactory(const QString& className, QObject* object) {
    // Checking the class name first skips the cast and the property lookup for every other object
    // Qt asks about.
    if (className != QLatin1String("QLabel")) return nullptr;
    auto* l = qobject_cast<QLabel*>(object);
    if (!l || !isValueLabel(l)) return nullptr;
    return new AccessibleValueLabel(l);
}

}  // namespace

void markValueLabel(QLabel* l, const QString& name) {
    l->setProperty(kValueProperty, true);
    l->setAccessibleName(name);
}

bool isValueLabel(const QLabel* l) {
    return l->property(kValueProperty).toBool();
}

void installValueLabelAccessibility() {
    // Later calls return here, so the factory is installed once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(valueLabelFactory);
}

}  // namespace corvella::gui
