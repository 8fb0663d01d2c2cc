#pragma once
// Fixture of the holiday tests: a main data module over a fresh database with the session
// company and a twin company whose holidays must never show or be touched, and helpers
// to write and read holidays.
#include "support/EmpresaGemea.h"

#include <QDate>

#include <memory>

// Texts in failure messages as texts, not as lists of characters.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace kvtest {

class FeriadosTest : public EmpresaGemeaTest {
protected:
    void SetUp() override
    {
        EmpresaGemeaTest::SetUp();
        mg = estado(QStringLiteral("MG"));
        sp = estado(QStringLiteral("SP"));
        bh = cidade(mg, QStringLiteral("Belo Horizonte"));
    }

    int estado(const QString& sigla)
    {
        return db().scalar(QStringLiteral("select EstadoID from Estado where Sigla = :s"), {{"s", sigla}}).toInt();
    }

    int cidade(int estado, const QString& nome)
    {
        return db().scalar(QStringLiteral("select CidadeID from Cidade where EstadoID = :e and Cidade = :c"),
                           {{"e", estado}, {"c", nome}}).toInt();
    }

    int feriado(int emp, const QString& nome, const QDate& data, const QString& tipo = {}, int est = 0, int cid = 0,
                const QString& obs = {})
    {
        return int(db().insertReturningId(QStringLiteral("Feriado"), QStringLiteral("FeriadoID"),
                                          {{"EmpresaID", emp},
                                           {"Feriado", nome},
                                           {"Data", data},
                                           {"Ano", data.year()},
                                           {"Obs", obs.isEmpty() ? QVariant() : QVariant(obs)},
                                           {"Tipo", tipo.isEmpty() ? QVariant() : QVariant(tipo)},
                                           {"EstadoID", est > 0 ? QVariant(est) : QVariant()},
                                           {"CidadeID", cid > 0 ? QVariant(cid) : QVariant()}}));
    }

public:
    struct Linha {
        QString feriado;
        QDate data;
        int ano = 0;
        QString tipo;
        int estado = 0;
        int cidade = 0;
        QString obs;
        bool operator==(const Linha&) const = default;
    };

protected:

    // The company's holidays of a year as stored, by date and name.
    QList<Linha> linhas(int emp, int ano)
    {
        QList<Linha> out;
        for (const auto& r : db().records(QStringLiteral("select Feriado, Data, Ano, Tipo, EstadoID, CidadeID, Obs from Feriado "
                                                         "where EmpresaID = :e and Ano = :a order by Data, Feriado"),
                                          {{"e", emp}, {"a", ano}}))
            out << Linha{r.value(0).toString(),
                         platform::db::Database::toDate(r.value(1)),
                         r.value(2).toInt(),
                         r.value(3).toString(),
                         r.value(4).toInt(),
                         r.value(5).toInt(),
                         r.value(6).toString()};
        return out;
    }

    int total(int emp)
    {
        return db().scalar(QStringLiteral("select count(*) from Feriado where EmpresaID = :e"), {{"e", emp}}).toInt();
    }

    int mg = 0, sp = 0, bh = 0;
};

inline void PrintTo(const FeriadosTest::Linha& l, std::ostream* os)
{
    *os << l.feriado.toStdString() << " " << l.data.toString(Qt::ISODate).toStdString() << " ano " << l.ano << " tipo '"
        << l.tipo.toStdString() << "' estado " << l.estado << " cidade " << l.cidade << " obs '" << l.obs.toStdString() << "'";
}

} // namespace kvtest
