// Building TForm2's controls.

#include "gui/pictures/pixeleditor.h"
#include "gui/pictures/pixelcanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& text, QWidget* parent) { return new QPushButton(text, parent); }

// A label that reports clicks in its own pixels (the palette grid).
class ClickLabel : public QLabel {
public:
    std::function<void(QPoint)> clicked;
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (clicked)
            clicked(e->position().toPoint());
    }
};

} // namespace

void TForm2::buildUi()
{
    auto* layout = new QHBoxLayout(this);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    Image1 = new PixelCanvas;
    ScrollBox1->setWidget(Image1);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(buildSidePanel());
    connect(Image1, &PixelCanvas::pixelPressed, this, &TForm2::Image1Mouse);
    connect(Image1, &PixelCanvas::wheelStep, this, &TForm2::wheelZoom);
    resize(900, 620);
}

QWidget* TForm2::buildSidePanel()
{
    auto* panel = new QWidget(this);
    panel->setFixedWidth(300);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);

    auto* clip = new QHBoxLayout;
    Button1 = button(QStringLiteral("复制到剪切板"), panel);
    Button2 = button(QStringLiteral("从剪切板复制"), panel);
    clip->addWidget(Button1);
    clip->addWidget(Button2);
    v->addLayout(clip);

    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(new QLabel(QStringLiteral("贴图放大倍数"), panel));
    ComboBox1 = new QComboBox(panel);
    ComboBox1->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8"),
                         QStringLiteral("16")});
    zoomRow->addWidget(ComboBox1, 1);
    v->addLayout(zoomRow);

    v->addWidget(buildSizePanel());
    CheckBox1 = new QCheckBox(QStringLiteral("显示偏移"), panel);
    v->addWidget(CheckBox1);

    auto* turns = new QGridLayout;
    Button8 = button(QStringLiteral("逆时针转90"), panel);
    Button9 = button(QStringLiteral("顺时针转90"), panel);
    Button6 = button(QStringLiteral("水平翻转"), panel);
    Button7 = button(QStringLiteral("上下翻转"), panel);
    turns->addWidget(Button8, 0, 0);
    turns->addWidget(Button9, 0, 1);
    turns->addWidget(Button6, 1, 0);
    turns->addWidget(Button7, 1, 1);
    v->addLayout(turns);

    Button3 = button(QStringLiteral("保存当前贴图"), panel);
    v->addWidget(Button3);
    Label7 = new QLabel(panel);
    Label7->setWordWrap(true);
    Label8 = new QLabel(QStringLiteral("自定义颜色会自动匹配到最接近的调色板中的颜色，所以可能掉色。"), panel);
    Label8->setWordWrap(true);
    v->addWidget(Label7);
    v->addWidget(Label8);

    auto* colorRow = new QHBoxLayout;
    Button4 = button(QStringLiteral("自定义颜色"), panel);
    colorRow->addWidget(Button4);
    colorRow->addWidget(new QLabel(QStringLiteral("当前颜色"), panel));
    Image3 = new QLabel(panel);
    Image3->setFixedSize(40, 24);
    Image3->setFrameShape(QFrame::Box);
    colorRow->addWidget(Image3);
    colorRow->addStretch();
    v->addLayout(colorRow);

    auto* grid = new ClickLabel(panel);
    grid->setFixedSize(192, 192);
    grid->clicked = [this](QPoint at) { Image2Click(at); };
    Image2 = grid;
    v->addWidget(Image2, 0, Qt::AlignHCenter);
    v->addWidget(buildToolButtons());
    v->addStretch();

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm2::Button4Click);
    connect(Button6, &QPushButton::clicked, this, &TForm2::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm2::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm2::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm2::Button9Click);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        zoom = ComboBox1->currentText().toInt();
        display();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { display(); });
    return panel;
}

QWidget* TForm2::buildSizePanel()
{
    Panel2 = new QGroupBox(this);
    auto* g = new QGridLayout(Panel2);
    Edit1 = new QLineEdit(Panel2);
    Edit2 = new QLineEdit(Panel2);
    Edit3 = new QLineEdit(Panel2);
    Edit4 = new QLineEdit(Panel2);
    const std::pair<const char*, QLineEdit*> fields[] = {{"宽", Edit1}, {"高", Edit2}, {"x偏移", Edit3}, {"y偏移", Edit4}};
    int i = 0;
    for (auto [label, edit] : fields) {
        g->addWidget(new QLabel(QString::fromUtf8(label), Panel2), i / 2, (i % 2) * 2);
        g->addWidget(edit, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    Button5 = button(QStringLiteral("确认宽高"), Panel2);
    g->addWidget(Button5, 2, 0, 1, 4);
    connect(Button5, &QPushButton::clicked, this, &TForm2::Button5Click);
    return Panel2;
}

QWidget* TForm2::buildToolButtons()
{
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    const char* names[4] = {"以当前颜色绘图", "从图中选取颜色", "左键拾取右键绘图", "把颜色改为透明色"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(box);
        b->setText(QString::fromUtf8(names[i]));
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        g->addWidget(b, i / 2, i % 2);
        connect(b, &QToolButton::toggled, this, [this, i](bool down) { toolToggled(i, down); });
        SpeedButtons[size_t(i)] = b;
    }
    return box;
}
