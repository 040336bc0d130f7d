// The bare baseline of the cold-start benchmark: a program of Qt Widgets alone that shows a window of
// the program's size with a sign-in screen of the same parts (a name, a labelled field, a filled
// button, two outlined buttons, a wrapped note and a link) on a dark style sheet. The benchmark
// measures it as it measures the program, through the preloaded first_screen_watch.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("bareWindow"));
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(1280, 800);
    window.setStyleSheet(QStringLiteral(
        "#bareWindow { background: #070b14; } QLabel { color: #e6e8ee; }"
        "#name { color: #f0a818; font-size: 44px; font-weight: 800; letter-spacing: 4px; }"
        "QLineEdit { background: #0e1424; color: #e6e8ee; border: 1px solid #2a3247; border-radius: 8px;"
        " min-height: 46px; padding: 0 12px; }"
        "#send { background: #f0a818; color: #111; border-radius: 10px; min-height: 54px; font-weight: 700; }"
        "#choice { background: transparent; color: #f0a818; border: 1px solid #5a6275; border-radius: 20px;"
        " min-height: 38px; font-weight: 700; }"));

    auto* column = new QWidget(&window);
    column->setObjectName(QStringLiteral("bareSignIn"));
    column->setFixedWidth(420);
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(12);
    auto* name = new QLabel(QStringLiteral("ZELMOR QUARN"), column);
    name->setObjectName(QStringLiteral("name"));
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    layout->addWidget(new QLabel(QStringLiteral("Email address"), column));
    layout->addWidget(new QLineEdit(column));
    auto* send = new QPushButton(QStringLiteral("Send code"), column);
    send->setObjectName(QStringLiteral("send"));
    layout->addWidget(send);
    layout->addSpacing(12);
    for (const QString& text :
        { QStringLiteral("I have a code from the manager"), QStringLiteral("I have a station code") }) {
        auto* choice = new QPushButton(text, column);
        choice->setObjectName(QStringLiteral("choice"));
        layout->addWidget(choice);
    }
    auto* note = new QLabel(QStringLiteral("No account yet? The account, the club and its lanes are set "
                                           "up in a browser. The club also adds staff and prices there."),
        column);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    auto* link
        = new QLabel(QStringLiteral("<a href=\"https://example.invalid\">Open in a browser</a>"), column);
    link->setAlignment(Qt::AlignCenter);
    layout->addWidget(link);

    auto* outer = new QVBoxLayout(&window);
    outer->addStretch();
    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch();

    window.show();
    return QApplication::exec();
}
