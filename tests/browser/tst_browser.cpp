/*
 * Drives the help viewer, the browser window and the opener functions with real pages, then judges
 * them by the files and widgets they leave. The tests write their pages into a WorkDir and read
 * them back by bare name, so they rely on that folder being the current one. Printer answers are
 * queued in ScriptedPrompts before the action that asks for them. Tests that call openWebBrowser
 * or printHtmlFile first install a WindowOpener through ScopedWebOpener, and cleanup() deletes the
 * browser windows left open. main() runs the charset tests first, in the same application, and
 * joins both results into one exit status.
 */
#include "cinifile.h"
#include "helpwindow.h"
#include "scriptedprompts.h"
#include "webbrowserwindow.h"
#include "webenginesandbox.h"
#include "windowopener.h"
#include "windowplacement.h"
#include "workdir.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QScreen>
#include <QToolBar>
#include <QUrl>
#include <QtTest>

namespace {

// Loading a page starts the browser engine's processes: allow for a slow
// machine.
constexpr int kLoadTimeoutMs = 60000;

// The text of every page of a PDF file, empty when it cannot be read.
QStringList pdfPages(const QString &file)
{
    QPdfDocument pdf;
    if (pdf.load(file) != QPdfDocument::Error::None)
        return {};
    QStringList pages;
    for (int i = 0; i < pdf.pageCount(); ++i)
        pages << pdf.getAllText(i).text();
    return pages;
}

// The title doubles as the signal that a page has loaded: tests wait until the window's caption
// becomes it. Both markers are filled in one pass, so a "%2" inside the title would stay as it is.
QString pageWithTitle(const QString &title, const QString &body)
{
    return QString("<html><head><title>%1</title></head><body><p>%2</p></body></html>").arg(title, body);
}

// Hidden windows count too, until they are deleted. The order of the list is not promised, so a
// caller with two windows has to tell them apart by pointer.
QList<WebBrowserWindow *> browserWindows()
{
    QList<WebBrowserWindow *> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<WebBrowserWindow *>(w))
            windows << window;
    }
    return windows;
}

// Finds an action by its object name, not its caption. The result is null when no child has that
// name, and most callers use it without a check.
QAction *action(QWidget *window, const char *name)
{
    return window->findChild<QAction *>(QString::fromLatin1(name));
}

// Page `page` of a PDF file at one pixel per point, on white paper; a
// null image when there is no such page.
QImage renderedPage(const QString &file, int page)
{
    QPdfDocument pdf;
    // The page count is only looked at once loading has succeeded. Pages count from 0, so page 1
    // of a one-page file gives the null image.
    if (pdf.load(file) != QPdfDocument::Error::None || page >= pdf.pageCount())
        return {};
    // Points become pixels by rounding: A4 at 595.3 x 841.9 points gives an image of 595 x 842.
    const QSize size = pdf.pagePointSize(page).toSize();
    QImage paper(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels and the rendered page can be transparent where nothing
    // is printed. Without the white fill, inked() could take bare paper for ink.
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, pdf.render(page, size));
    return paper;
}

// Whether any pixel of `rect` in `image` is darker than light grey.
bool inked(const QImage &image, const QRect &rect)
{
    // QRect's bottom and right are the last rows and columns inside it, hence <= in both loops. A
    // QRect(541, 786, 54, 56) covers x 541 to 594 and y 786 to 841, which just fits a 595 x 842
    // page; the caller must keep the rectangle inside the image.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // Greys from 200 up pass as paper, so the faint smoothing around a glyph does not
            // count as ink.
            if (qGray(image.pixel(x, y)) < 200)
                return true;
        }
    }
    return false;
}

} // namespace

// QTest runs these slots in the order declared and feeds each test from the _data slot of the same
// name. The object has no fields, so tests share nothing through it.
class TestBrowser : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void helpPrintsTwoPages();
    void helpPrintLosesNoLine();
    void helpPrintLayout();
    void helpPrintCancelled();
    void printHtmlFileLeavesNoWindow();
    void nullAddressLeavesNoWindow();
    void centredGeometry_data();
    void centredGeometry();
    void openedWindowCentredOnTheMainWindow_data();
    void openedWindowCentredOnTheMainWindow();

    void browserActions();
    void openedWindowLoadsLocalPage();
    void backForwardAndAddressField();
    void browserPrints_data();
    void browserPrints();
};

// QTest calls this after every test function and every data row, also when a failed check has
// returned early. A window left over would upset the next test that counts browserWindows().
// Windows that tests keep on the stack are gone by now, so none is deleted twice.
void TestBrowser::cleanup()
{
    qDeleteAll(browserWindows());
}

// A page break in the document gives two pages, numbered 1 and 2.
void TestBrowser::helpPrintsTwoPages()
{
    WorkDir dir;
    dir.write("two.html", "<html><body><p>First page</p>"
                          "<p style=\"page-break-before: always\">Second page</p></body></html>");
    ScriptedPrompts prompts;
    prompts.answerPrinter(dir.path() + "/two.pdf");
    HelpWindow help("two.html", ".", prompts);
    help.print();

    const QStringList pages = pdfPages("two.pdf");
    // A failed QCOMPARE returns from the test, so the indexes below are reached only when both
    // pages exist.
    QCOMPARE(pages.size(), 2);
    QVERIFY2(pages[0].contains("First page") && !pages[0].contains("Second"), qPrintable(pages[0]));
    QVERIFY2(pages[1].contains("Second page"), qPrintable(pages[1]));
    // The page number is the last text on its page; trimmed() drops line ends that may follow it.
    QVERIFY2(pages[0].trimmed().endsWith("1"), qPrintable(pages[0]));
    QVERIFY2(pages[1].trimmed().endsWith("2"), qPrintable(pages[1]));
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().first().what, QString("print"));
}

// A long document runs over several pages; every line is printed once,
// none is lost or repeated where a page ends.
void TestBrowser::helpPrintLosesNoLine()
{
    WorkDir dir;
    QByteArray html = "<html><body>";
    for (int i = 1; i <= 150; ++i)
        html += "<p>Line " + QByteArray::number(1000 + i) + "</p>";
    dir.write("long.html", html + "</body></html>");
    ScriptedPrompts prompts;
    prompts.answerPrinter(dir.path() + "/long.pdf");
    HelpWindow help("long.html", ".", prompts);
    help.print();

    const QStringList pages = pdfPages("long.pdf");
    // Three pages make sure that at least one page has a break both before and after it.
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    const QString all = pages.join('\n');
    // A count of 0 means a line was lost at a page break, 2 that it was printed on both sides of
    // it.
    for (int i = 1; i <= 150; ++i)
        QCOMPARE(all.count(QString("Line %1").arg(1000 + i)), 1);
    for (int p = 0; p < pages.size(); ++p)
        QVERIFY2(pages[p].trimmed().endsWith(QString::number(p + 1)), qPrintable(pages[p]));
}

// A4 paper; nothing in the 2 cm margins but the page number, which sits
// below the body, right-aligned with it.
void TestBrowser::helpPrintLayout()
{
    WorkDir dir;
    // Each run of five W becomes four and a space, which makes 400 wide words. They can wrap, and
    // there are enough of them to fill whole lines and press against the right margin.
    dir.write("page.html", "<html><body><p>" + QByteArray(2000, 'W').replace(QByteArray("WWWWW"), "WWWW ")
                               + "</p></body></html>");
    ScriptedPrompts prompts;
    prompts.answerPrinter(dir.path() + "/page.pdf");
    HelpWindow help("page.html", ".", prompts);
    help.print();

    QPdfDocument pdf;
    QCOMPARE(pdf.load("page.pdf"), QPdfDocument::Error::None);
    QCOMPARE(pdf.pageCount(), 1);
    const QSizeF paper = pdf.pagePointSize(0);
    // A4 is 210 x 297 mm; at 72 points to 25.4 mm that is 595.3 x 841.9.
    QVERIFY2(qAbs(paper.width() - 595.3) < 1 && qAbs(paper.height() - 841.9) < 1,
             qPrintable(QString("%1 x %2").arg(paper.width()).arg(paper.height())));
    // One pixel per point: 2 cm is 56.7 pixels.
    const QImage page = renderedPage("page.pdf", 0);
    QCOMPARE(page.size(), QSize(595, 842));
    // Rounded down from 56.7, so that the strips checked lie wholly within the margins and the
    // edge of the body does not touch them.
    const int m = 56;
    QVERIFY(!inked(page, QRect(0, 0, 595, m)));            // top margin
    QVERIFY(!inked(page, QRect(0, 0, m, 842)));            // left margin
    // This strip stops at y = 786, where the bottom margin begins, because the page number is
    // printed below that.
    QVERIFY(!inked(page, QRect(595 - m, 0, m, 842 - m)));  // right margin, above the number
    QVERIFY(inked(page, QRect(m, m, 60, 30)));             // the text starts at the body's corner
    QVERIFY(inked(page, QRect(500, 842 - m, 40, 20)));     // the number, just below the body
    // The body ends at 595.3 - 56.7 = 538.6. Starting at 541 leaves two pixels for the smoothed
    // edge of the last digit.
    QVERIFY(!inked(page, QRect(541, 842 - m, 54, m)));     // and not right of its right edge
}

// A null file name is the scripted form of cancelling the printer dialog. The viewer must still
// ask exactly once, with itself as the parent, and write no PDF.
void TestBrowser::helpPrintCancelled()
{
    WorkDir dir;
    dir.write("page.html", "<p>Text</p>");
    ScriptedPrompts prompts;
    prompts.answerPrinter(QString());
    HelpWindow help("page.html", ".", prompts);
    help.print();
    QCOMPARE(prompts.asked().size(), 1);
    QVERIFY(prompts.asked().first().parent == &help);
    QVERIFY(QDir().entryList({"*.pdf"}).isEmpty());
}

// printHtmlFile prints through a help viewer that it then destroys: no
// window is left behind, however often it prints.
void TestBrowser::printHtmlFileLeavesNoWindow()
{
    WorkDir dir;
    dir.write("log.html", "<html><body><table border=1><tr><td>YSSY</td><td>SYDNEY</td></tr></table></body></html>");
    ScriptedPrompts prompts;
    WindowOpener opener(prompts, "velm.ini");
    const ScopedWebOpener installed(opener);
    // Counting all widgets and not just windows also catches a child left without its window. The
    // count is taken once the opener is installed, so only the printing can change it.
    const int before = QApplication::allWidgets().size();
    for (int i = 0; i < 3; ++i) {
        // Each round has its own file, log0.pdf to log2.pdf, so a later print cannot hide an
        // earlier one that failed.
        prompts.answerPrinter(QString("%1/log%2.pdf").arg(dir.path()).arg(i));
        printHtmlFile("log.html");
    }
    QCOMPARE(QApplication::allWidgets().size(), before);
    // value(0) gives an empty string when the PDF is missing or unreadable, so the check fails
    // instead of indexing past the end.
    for (int i = 0; i < 3; ++i)
        QVERIFY(pdfPages(QString("log%1.pdf").arg(i)).value(0).contains("SYDNEY"));
}

// The test runs no event loop between the call and the check, so even a window that was only
// waiting for its deferred deletion would be found.
void TestBrowser::nullAddressLeavesNoWindow()
{
    WorkDir dir;
    ScriptedPrompts prompts;
    WindowOpener opener(prompts, "velm.ini");
    const ScopedWebOpener installed(opener);
    openWebBrowser(QString());
    QVERIFY(browserWindows().isEmpty());
}

void TestBrowser::centredGeometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("geometry");
    const QRect screen(0, 0, 1920, 1080);
    // The anchor's centre is (800, 550); half of 1000 x 800 taken off gives (300, 150).
    QTest::newRow("on the main window") << QSize(1000, 800) << QRect(200, 100, 1200, 900) << screen
                                        << QRect(300, 150, 1000, 800);
    // Centring on (1700, 800) would give (1200, 400) and run off the screen. The window is moved
    // back to 1920 - 1000 = 920 and 1080 - 800 = 280, with its size kept.
    QTest::newRow("kept on the screen") << QSize(1000, 800) << QRect(1500, 600, 400, 400) << screen
                                        << QRect(920, 280, 1000, 800);
    QTest::newRow("no larger than the screen") << QSize(2500, 1400) << QRect(0, 0, 800, 600) << screen << screen;
    // A null anchor stands for no main window: (1920 - 1000) / 2 = 460 and (1080 - 800) / 2 = 140.
    QTest::newRow("no main window: the screen's middle") << QSize(1000, 800) << QRect() << screen
                                                         << QRect(460, 140, 1000, 800);
    // The available area need not start at 0: the anchor's centre (2320, 300) less (300, 200)
    // gives (2020, 100).
    QTest::newRow("second screen") << QSize(600, 400) << QRect(1920, 0, 800, 600) << QRect(1920, 0, 1280, 1024)
                                   << QRect(2020, 100, 600, 400);
}

void TestBrowser::centredGeometry()
{
    QFETCH(QSize, size);
    QFETCH(QRect, anchor);
    QFETCH(QRect, available);
    QTEST(centredWindowGeometry(size, anchor, available), "geometry");
}

void TestBrowser::openedWindowCentredOnTheMainWindow_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QSize>("size");
    QTest::newRow("remembered size") << QByteArray("[Initze]\nBrowserWidth=500\nBrowserHeight=300\n")
                                     << QSize(500, 300);
    QTest::newRow("first window") << QByteArray() << QSize(1000, 800);
    // One bad dimension discards both: the height of 300 is not kept beside the width of 20.
    QTest::newRow("remembered size too small") << QByteArray("[Initze]\nBrowserWidth=20\nBrowserHeight=300\n")
                                               << QSize(1000, 800);
}

// A log or the flight notification form opens centred on the main window
// at the size the last browser window was closed at, which is remembered.
void TestBrowser::openedWindowCentredOnTheMainWindow()
{
    QFETCH(QByteArray, settings);
    QFETCH(QSize, size);
    WorkDir dir;
    dir.write("a.html", pageWithTitle("Page A", "Alpha").toUtf8());
    if (!settings.isEmpty())
        dir.write("velm.ini", settings);
    QMainWindow main;
    main.setGeometry(60, 40, 600, 400);
    main.show();
    // The frame's size is only known once the window is on the screen, and the expected position
    // is worked out from it.
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    ScriptedPrompts prompts;
    WindowOpener opener(prompts, "velm.ini");
    const ScopedWebOpener installed(opener);
    openWebBrowser("a.html");

    QCOMPARE(browserWindows().size(), 1);
    WebBrowserWindow *window = browserWindows().first();
    const QRect available = main.screen()->availableGeometry();
    const QRect expected = centredWindowGeometry(size, main.frameGeometry(), available);
    QCOMPARE(window->size(), expected.size());
    // A platform may keep a window's frame on the screen by a few pixels.
    QVERIFY2((window->geometry().topLeft() - expected.topLeft()).manhattanLength() <= 4,
             qPrintable(QString("%1, %2").arg(window->x()).arg(window->y())));
    // The expected rectangle comes from the function the other test covers, so its size and
    // position are also checked here without it.
    QVERIFY(expected.size() == size.boundedTo(available.size()));
    // One pixel allows for halving odd sizes. The edges count as well: 1000 pixels centred on
    // about x = 360 would start near -140, so on a screen that begins at 0 the window sits at the
    // left edge.
    QVERIFY(std::abs(expected.center().x() - main.frameGeometry().center().x()) <= 1
            || expected.left() == available.left() || expected.right() == available.right());

    // A size unlike any in the rows proves that closing stores the current one. In the row without
    // settings, Load() also shows that the file was created. The window is not touched after
    // close(), as it deletes itself then.
    window->resize(450, 350);
    QVERIFY(window->close());
    CIniFile ini("velm.ini");
    QVERIFY(ini.Load());
    QCOMPARE(ini.GetInt("Initze", "BrowserWidth", 0), 450);
    QCOMPARE(ini.GetInt("Initze", "BrowserHeight", 0), 350);
}

// The window's items: menu texts and accelerators, toolbars in order.
void TestBrowser::browserActions()
{
    WorkDir dir;
    ScriptedPrompts prompts;
    WebBrowserWindow window(prompts);
    QCOMPARE(window.windowTitle(), QString("Qt WebBrowser"));
    QVERIFY(window.width() >= 640 && window.height() >= 480);

    // An empty key means that the action must have no shortcut at all.
    struct Row { const char *name; const char *text; const char *buttonText; QKeySequence key; };
    const Row rows[] = {
        {"actionGo", "Go", "Go", {}},
        {"actionBack", "Back", "Back", QKeySequence(Qt::Key_Backspace)},
        {"actionForward", "Forward", "Forward", {}},
        {"actionStop", "Stop", "Stop", {}},
        {"actionRefresh", "Refresh", "Refresh", {}},
        {"actionHome", "Home", "Home", {}},
        {"actionFilePageSetup", "Page &Setup", "Page Setup", {}},
        {"actionFilePrint", "&Print", "Print", QKeySequence("Ctrl+P")},
        {"actionFilePrintPreview", "P&rint Preview", "Print Preview", {}},
        {"actionFileClose", "C&lose", "Close", {}},
        {"actionNewWindow", "Window", "Window", QKeySequence("Ctrl+N")},
        {"actionSearch", "Search", "Search", {}},
        {"actionAbout", "About", "About", {}},
        {"actionAboutQt", "About Qt", "About Qt", {}},
    };
    for (const Row &row : rows) {
        QAction *a = action(&window, row.name);
        QVERIFY2(a, row.name);
        QCOMPARE(a->text(), QString(row.text));
        QCOMPARE(a->iconText(), QString(row.buttonText));
        QCOMPARE(a->shortcut(), row.key);
    }

    // Submenus such as "New" or "&File" have no object name on their action, so their caption
    // stands in; separators become "-".
    const auto names = [](const QList<QAction *> &actions) {
        QStringList out;
        for (QAction *a : actions)
            out << (a->isSeparator() ? "-" : a->objectName().isEmpty() ? a->text() : a->objectName());
        return out;
    };
    QCOMPARE(names(window.findChild<QToolBar *>("Toolbar")->actions()),
             (QStringList{"actionBack", "actionForward", "actionStop", "actionRefresh", "actionHome", "-",
                          "actionSearch"}));
    QCOMPARE(window.findChild<QToolBar *>("Toolbar_2")->actions().size(), 3);   // label, field, Go
    QCOMPARE(names(window.menuBar()->actions()), (QStringList{"&File", "&Help"}));
    QMenu *file = window.menuBar()->actions().first()->menu();
    QCOMPARE(names(file->actions()), (QStringList{"New", "-", "actionFilePageSetup", "actionFilePrint",
                                                  "actionFilePrintPreview", "-", "actionFileClose"}));
    QCOMPARE(names(window.findChild<QMenu *>("FileNewGroup")->actions()), QStringList{"actionNewWindow"});
    // No page has been loaded yet, so there is nothing to stop and no history to move in.
    QVERIFY(!action(&window, "actionStop")->isEnabled());
    QVERIFY(!action(&window, "actionBack")->isEnabled());
    QVERIFY(!action(&window, "actionForward")->isEnabled());
}

// openWebBrowser opens a window captioned "Velmora" that loads the page;
// then the page's title is the caption and the field holds its address.
// New Window opens another one there.
void TestBrowser::openedWindowLoadsLocalPage()
{
    WorkDir dir;
    dir.write("a.html", pageWithTitle("Page A", "Alpha").toUtf8());
    ScriptedPrompts prompts;
    WindowOpener opener(prompts, "velm.ini");
    const ScopedWebOpener installed(opener);
    openWebBrowser("a.html");

    QCOMPARE(browserWindows().size(), 1);
    WebBrowserWindow *window = browserWindows().first();
    QVERIFY(window->isVisible());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    // The caption has to be read before the first QTRY check, which runs the event loop and lets
    // the page's title replace it.
    QCOMPARE(window->windowTitle(), QString("Velmora"));
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QString("Page A"), kLoadTimeoutMs);
    const QString address = QUrl::fromLocalFile(QDir::current().absoluteFilePath("a.html")).toString();
    QTRY_COMPARE(window->addressEdit()->text(), address);
    // The title can arrive before the page has finished loading, so Stop may still be enabled for
    // a moment.
    QTRY_VERIFY(!action(window, "actionStop")->isEnabled());

    // File > New > Window opens another window on the same address.
    action(window, "actionNewWindow")->trigger();
    QCOMPARE(browserWindows().size(), 2);
    WebBrowserWindow *second = browserWindows().first() == window ? browserWindows().last() : browserWindows().first();
    QVERIFY(second->isVisible());
    QVERIFY(second->testAttribute(Qt::WA_DeleteOnClose));
    QTRY_COMPARE_WITH_TIMEOUT(second->windowTitle(), QString("Page A"), kLoadTimeoutMs);
    QCOMPARE(second->addressEdit()->text(), address);
}

// Return in the address field goes there as Go does; Back and Forward
// follow the history; Backspace in the field edits it and does not go
// back.
void TestBrowser::backForwardAndAddressField()
{
    WorkDir dir;
    dir.write("a.html", pageWithTitle("Page A", "Alpha").toUtf8());
    dir.write("b.html", pageWithTitle("Page B", "Bravo").toUtf8());
    ScriptedPrompts prompts;
    WebBrowserWindow window(prompts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.addressEdit()->setText("a.html");
    action(&window, "actionGo")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QString("Page A"), kLoadTimeoutMs);

    window.addressEdit()->setText("b.html");
    QTest::keyClick(window.addressEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QString("Page B"), kLoadTimeoutMs);
    QTRY_VERIFY(action(&window, "actionBack")->isEnabled());
    QVERIFY(!action(&window, "actionForward")->isEnabled());

    window.addressEdit()->setFocus();
    // Backspace is also the shortcut of actionBack. The surplus "x" makes the two outcomes differ:
    // an edit leaves "b.html" in the field, going back brings up Page A.
    window.addressEdit()->setText("b.htmlx");
    QTest::keyClick(window.addressEdit(), Qt::Key_Backspace);
    QCOMPARE(window.addressEdit()->text(), QString("b.html"));
    // Going back takes time to show. Without this wait the title would still be Page B even if the
    // key had started it.
    QTest::qWait(200);
    QCOMPARE(window.windowTitle(), QString("Page B"));

    action(&window, "actionBack")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QString("Page A"), kLoadTimeoutMs);
    QTRY_VERIFY(action(&window, "actionForward")->isEnabled());
    action(&window, "actionForward")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QString("Page B"), kLoadTimeoutMs);
}

// "item" is the object name of the action to trigger, "dialog" the name under which the prompts
// record the request.
void TestBrowser::browserPrints_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("print") << "actionFilePrint" << "print";
    QTest::newRow("print preview") << "actionFilePrintPreview" << "print preview";
}

// Print and Print Preview go through the printer dialogs of the prompts;
// the page comes out on the chosen printer (as a picture of the page: the
// engine prints through an image). Cancelled, nothing is printed.
void TestBrowser::browserPrints()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    WorkDir dir;
    dir.write("a.html", pageWithTitle("Page A", "Alpha bravo charlie").toUtf8());
    ScriptedPrompts prompts;
    WebBrowserWindow window(prompts);
    window.show();
    window.addressEdit()->setText("a.html");
    window.go();
    QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QString("Page A"), kLoadTimeoutMs);

    // Three requests follow, each answered just before it is triggered: page setup, a cancelled
    // print and a real one. The name given to page setup must not turn into a file, which the last
    // check confirms.
    prompts.answerPrinter("ignored.pdf");
    action(&window, "actionFilePageSetup")->trigger();
    prompts.answerPrinter(QString());
    action(&window, item.toLatin1())->trigger();
    const QString pdf = dir.path() + "/page.pdf";
    prompts.answerPrinter(pdf);
    action(&window, item.toLatin1())->trigger();

    QCOMPARE(prompts.asked().size(), 3);
    QCOMPARE(prompts.asked()[0].what, QString("page setup"));
    QVERIFY(prompts.asked()[0].parent == &window);
    QCOMPARE(prompts.asked()[1].what, dialog);
    QCOMPARE(prompts.asked()[2].what, dialog);
    // The PDF is not ready when trigger() returns. renderedPage() gives a null image for a missing
    // or unfinished file, so it can be polled until the page is there.
    QTRY_VERIFY_WITH_TIMEOUT(!renderedPage(pdf, 0).isNull(), kLoadTimeoutMs);
    // The page is printed as a picture, so pdfPages() could not find its words; ink in the top
    // left corner has to do.
    QVERIFY(inked(renderedPage(pdf, 0), QRect(0, 0, 300, 100)));
    QCOMPARE(QDir().entryList({"*.pdf"}), QStringList{"page.pdf"});
}

int RunHtmlPageTextTests(int argc, char **argv);

int main(int argc, char **argv)
{
    allowWebEngineAsRoot();
    QApplication app(argc, argv);
    int status = RunHtmlPageTextTests(argc, argv);
    TestBrowser test;
    // Both suites run even if the first fails. Each returns its number of failures, and OR keeps
    // the status at 0 only when both are 0: 1 and 2 give 3.
    status |= QTest::qExec(&test, argc, argv);
    return status;
}

#include "tst_browser.moc"
