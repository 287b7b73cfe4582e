/*
 * Shows a modal dialog while a spreadsheet job runs on a QThread the dialog creates, and turns the
 * job's steps into label and bar updates. run hands the job a SheetProgress whose stopRequested
 * reads the atomic flag and whose report thins out steps and queues them to the dialog's thread,
 * where show applies them. The worker's end accepts the dialog, which ends exec. The stop button
 * and closing only set the flag and disable the button, so the dialog stays until the job returns.
 */
#include "gui/common/sheetjobdialog.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMutex>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

SheetJobDialog::SheetJobDialog(const QString& title, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SheetJobDialog"));
    setWindowTitle(title);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("statusLabel"));
    m_text->setMinimumWidth(420);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setRange(0, 0);  // busy until the job knows its size
    m_stopButton = new QPushButton(QStringLiteral("停止"), this);
    m_stopButton->setObjectName(QStringLiteral("stopButton"));
    connect(m_stopButton, &QPushButton::clicked, this, &SheetJobDialog::requestStop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_stopButton, 0, Qt::AlignRight);
}

void SheetJobDialog::setDescription(const QString& start, std::function<QString(const SheetStep&)> describe)
{
    m_text->setText(start);
    m_describe = std::move(describe);
}

QString SheetJobDialog::text() const
{
    return m_text->text();
}

void SheetJobDialog::show(const SheetStep& step)
{
    // After a stop was asked for, step texts no longer replace "正在停止……", though the bar still
    // moves.
    if (m_describe && !m_stop)
        m_text->setText(m_describe(step));
    if (step.total > 0) {
        // QProgressBar takes int, so counts above INT_MAX are clamped to it.
        m_bar->setRange(0, int(std::min<qint64>(step.total, INT_MAX)));
        m_bar->setValue(int(std::min<qint64>(step.done, INT_MAX)));
    }
}

bool SheetJobDialog::run(const std::function<bool(const SheetProgress&)>& job)
{
    // Steps come far faster than anyone reads: a sheet's start and a few per second are shown.
    QElapsedTimer sinceShown;
    sinceShown.start();
    SheetProgress progress;
    progress.stopRequested = [this] { return m_stop.load(); };
    progress.report = [this, &sinceShown](const SheetStep& step) {
        // Steps with a negative item, such as a sheet's start, always pass; item steps within 40
        // ms of the last shown one are dropped, so at most about 25 per second reach the window.
        if (step.item >= 0 && sinceShown.elapsed() < 40)
            return;
        sinceShown.restart();
        // report runs on the worker, so the step is copied into the lambda and show runs later on
        // the dialog's thread.
        QMetaObject::invokeMethod(this, [this, step] { show(step); }, Qt::QueuedConnection);
    };
    bool result = false;
    QThread* worker = QThread::create([&] { result = job(progress); });
    connect(worker, &QThread::finished, this, [this, &result] {
        if (result && !m_doneText.isEmpty())
            m_text->setText(m_doneText);
        accept();
    });
    worker->start();
    exec();
    // exec has returned because finished was handled; wait makes sure the thread has fully ended
    // before it is deleted and result is read.
    worker->wait();
    delete worker;
    return result;
}

void SheetJobDialog::reject()
{
    requestStop();  // the dialog closes when the worker has ended
}

void SheetJobDialog::requestStop()
{
    m_stop = true;
    m_stopButton->setEnabled(false);
    m_text->setText(QStringLiteral("正在停止……"));
}
