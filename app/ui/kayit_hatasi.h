#pragma once
// A file output (PDF, Excel) that could not be saved. The text is the reason, ready to be
// shown under "Kaydedilemedi"; the target file is left as it was.

#include <QString>
#include <stdexcept>

class KayitHatasi : public std::runtime_error
{
public:
    explicit KayitHatasi(const QString& neden) : std::runtime_error(neden.toStdString()), metin_(neden) {}
    QString metin() const { return metin_; }

private:
    QString metin_;
};
