#pragma once

// A text that owns its memory, as ids read from a server answer do, plus a second owner of it. Code
// handed the text must give back every reference it took; one released twice goes unseen with a
// literal (which owns nothing) but frees a read text under its other owners. Once all other owners
// let go, `lostAReference` tells whether the two held here are short of one.

#include <QString>
#include <QStringView>

class SharedText {
public:
    explicit SharedText(QStringView text)
        : m_text(text.toString())
        , m_twin(m_text)
    {
    }
    ~SharedText()
    {
        // Short of one, the second release here would write freed memory; one copy left behind
        // keeps a failing test from corrupting the heap for the tests after it.
        if (lostAReference())
            new QString(m_text);
    }
    SharedText(const SharedText&) = delete;
    SharedText& operator=(const SharedText&) = delete;

    const QString& text() const { return m_text; }
    bool lostAReference() const { return m_twin.isDetached(); }

private:
    QString m_text;
    QString m_twin;
};
