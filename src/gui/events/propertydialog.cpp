/*
 * When a category is chosen, every quick-pick tied to that category field is reset, and its target
 * edit is set back to 0.
 */
#include "gui/events/propertydialog.h"
#include "gui/events/instructionlists.h"

#include <QComboBox>
#include <QLineEdit>

void PropertyDialog::categoryChosen(int categoryField)
{
    const int category = chosenCategory(categoryField);
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldSpec& f = spec(i);
        if (f.kind != FieldKind::QuickPick || f.categoryField != categoryField)
            continue;
        if (f.source == ListSource::CategoryOffsets) {
            // Rebuilt lines carry a space between offset and name.
            QComboBox* combo = ui(i).combo;
            combo->clear();
            for (const OffsetLine& line : categoryOffsetLines(env().ctx, category, true))
                combo->addItem(line.text);
        }
        // An empty combo gets index -1, and the target value is reset to 0 in either case.
        ui(i).combo->setCurrentIndex(ui(i).combo->count() > 0 ? 0 : -1);
        ui(f.target).edit->setText(QStringLiteral("0"));
    }
}
