#pragma once
// Readable, stable names for the cases of a parameterised test (ctest names each case by
// them): the ASCII letters and digits of a text, accents dropped ("Período 1/2" ->
// "Periodo12"); "vazio" for a text without any.
//
//   INSTANTIATE_TEST_SUITE_P(Casos, MeuTeste, ::testing::ValuesIn(casos),
//                            [](const auto& i) { return kvtest::NomeDoCaso(i.param.nome); });
#include <QString>

#include <string>

namespace kvtest {

inline std::string NomeDoCaso(const QString& texto)
{
    std::string r;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.unicode() < 128 && c.isLetterOrNumber())
            r += char(c.unicode());
    return r.empty() ? std::string("vazio") : r;
}

inline std::string NomeDoCaso(const char* texto)
{
    return NomeDoCaso(QString::fromUtf8(texto));
}

} // namespace kvtest
