#pragma once
// The boxes that name a picture group's files, as the picture windows show
// them: the palette (.col), the index (.idx) and the data file (.grp), each
// with a button that opens a file dialog starting at the box's file, and the
// choice of the game's configured picture groups, which fills the index and
// data boxes. The windows differ in which boxes they have, in the buttons'
// texts and in how the rows stand; the behaviour is the same everywhere.

#include "gui/common/appservices.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

class PictureFilesPicker : public QWidget {
    Q_OBJECT
public:
    enum File { Palette, Index, Group };

    enum class Arrangement {
        Line,  // box and button after box and button on one line, the boxes sharing the width
        Flow,  // fixed-width box-and-button pairs that wrap in a narrow window, the choice last
        Grid,  // a row per file (label, box, button), the choice on a row below
    };

    /// One box and its button. Empty names and filter take the usual ones of
    /// the file's kind ("indexFileEdit", "openIndexButton", "Idx files ...").
    struct FileBox {
        File file;
        QString caption;          // the button's text
        QString buttonName = {};
        QString filter = {};
        QString label = {};       // Grid only: a text before the box
        QString labelName = {};
    };

    struct Options {
        Arrangement arrangement = Arrangement::Line;
        std::vector<FileBox> files;  // palette, index, group: the ones the window has
        /// The choice of configured groups with its label, inside the picker
        /// (Flow and Grid). A window that places it elsewhere calls makeGroupChoice().
        bool groupChoice = false;
    };

    /// The import windows' boxes: all three files with "读取…文件" buttons, and the choice.
    static Options forImport(Arrangement arrangement);

    /// A palette box starts with the game's palette file when that exists.
    PictureFilesPicker(AppServices& services, const Options& options, QWidget* parent = nullptr);

    QString palettePath() const { return path(Palette); }
    QString indexPath() const { return path(Index); }
    QString groupPath() const { return path(Group); }
    /// Names a pair in the index and data boxes; the choice stays as it is.
    void setPair(const QString& idxPath, const QString& grpPath);

    /// The configured groups' choice named "groupChoice", made in `parent`
    /// (the window lays it out); picking an entry runs chooseConfiguredGroup().
    QComboBox* makeGroupChoice(QWidget* parent);
    QComboBox* groupChoice() const { return m_choice; }
    /// The choice shows no entry, as when the boxes name a pair of the user's own.
    void clearGroupChoice();
    /// Shows entry `index` of the configured groups and names its pair in the
    /// boxes, then says so; an index outside the list does nothing.
    void chooseConfiguredGroup(int index);

    /// The box's button: a file dialog starting at the box's file.
    void chooseFile(File file);
    /// The boxes, buttons and choice, for a window that locks them during work.
    QList<QWidget*> inputs() const;

    /// Runs on a palette file chosen in the dialog; false leaves the box as it
    /// was (the file could not be read). Unset: the box takes every file.
    std::function<bool(const QString& path)> takePalette;

signals:
    void configuredGroupChosen(int index);

private:
    QString path(File file) const;
    void makeBoxes(const Options& options);
    void makeButtons(const Options& options);
    void arrangeLine(const Options& options);
    void arrangeFlow(const Options& options);
    void arrangeGrid(const Options& options);

    AppServices& m_services;
    std::array<QLineEdit*, 3> m_edits{};     // by File; nullptr when the window has no such box
    std::array<QPushButton*, 3> m_buttons{};
    std::array<QString, 3> m_filters;
    QComboBox* m_choice = nullptr;
};
