#pragma once
// TAboutBox, "About": product, version and the maker's addresses.

#include "gui/common/appservices.h"
#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox(AppServices& services, QWidget* parent = nullptr);
};
