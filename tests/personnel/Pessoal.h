#pragma once
// Fixture of the personnel rules: a main data module over a fresh database (a file, so the
// module's connection and the test's see the same rows) with the session company and a twin
// company whose rows must never show, and helpers that write people, employment periods,
// benefits and vacation rows. Clocks pinned to 2026-03-10 14:30 (a March of 22 weekdays).
#include "support/EmpresaGemea.h"

#include "platform/Money.h"

#include <QDate>

#include <memory>
#include <optional>

namespace kvtest {

class PessoalTest : public EmpresaGemeaTest {
protected:
    static QVariant nulo() { return QVariant(QMetaType(QMetaType::QString)); }
    static QVariant semData() { return QVariant(QMetaType(QMetaType::QDate)); }
    static QVariant valor(const char* texto) { return platform::Money::fromDecimalText(QString::fromLatin1(texto))->toDatabase(); }

    int criaPessoa(int empresaDaPessoa, const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                          {{"EmpresaID", empresaDaPessoa}, {"Nome", nome}, {"Rejeitado", 0}, {"Deficiente", 0}}));
    }

    // An employment period; open without a termination date.
    int periodo(int empresaDoPeriodo, int pessoa, const QDate& admissao, const QDate& rescisao, const QDate& inicioFerias,
                const QVariant& salario = QVariant())
    {
        return int(db().insertReturningId(
            QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
            {{"EmpresaID", empresaDoPeriodo},
             {"ColaboradorID", pessoa},
             {"Salario", salario.isValid() ? salario : nulo()},
             {"DataAdmissao", admissao},
             {"DataRescisao", rescisao.isValid() ? QVariant(rescisao) : semData()},
             {"Tipo", QStringLiteral("M")},
             {"DataInicioFerias", inicioFerias}}));
    }

    int criaTipoBeneficio(int empresaDoTipo, const QString& titulo)
    {
        return int(db().insertReturningId(QStringLiteral("BeneficioTipo"), QStringLiteral("BeneficioTipoID"),
                                          {{"EmpresaID", empresaDoTipo}, {"Titulo", titulo}}));
    }

    int criaBeneficio(int tipo, const QString& nome, const QVariant& agregar = 0)
    {
        return int(db().insertReturningId(QStringLiteral("Beneficio"), QStringLiteral("BeneficioID"),
                                          {{"BeneficioTipoID", tipo}, {"Nome", nome}, {"TipoValor", QStringLiteral("Mensal")},
                                           {"AgregarSalario", agregar}}));
    }

    // An acquisition period shaped as the generator shapes them.
    int periodoFerias(int pessoa, const QDate& inicio)
    {
        const QDate fim = inicio.addMonths(12).addDays(-1);
        return int(db().insertReturningId(QStringLiteral("ColaboradorFerias"), QStringLiteral("ColaboradorFeriasID"),
                                          {{"ColaboradorID", pessoa},
                                           {"PeriodoAquisitivoInicio", inicio},
                                           {"PeriodoAquisitivoFim", fim},
                                           {"DataSistema", fim.addDays(1)},
                                           {"DataPrevista", fim.addDays(1)}}));
    }

    struct Gozo {
        int conceder = 0;
        QDate inicio{};        // invalid: none
        int abono = 0;         // sold days: 0 or 10
        int descontar = 0;
        QDate retorno{};       // invalid: none; computed from inicio + conceder when `calculaRetorno`
        bool calculaRetorno = true;
    };

    int gozo(int periodoFeriasId, const Gozo& g)
    {
        const bool comDias = g.conceder > 0 && g.inicio.isValid();
        QDate retorno = g.retorno;
        if (!retorno.isValid() && g.calculaRetorno && comDias)
            retorno = g.inicio.addDays(g.conceder);
        return int(db().insertReturningId(
            QStringLiteral("ColaboradorFeriasGozo"), QStringLiteral("ColaboradorFeriasGozoID"),
            {{"ColaboradorFeriasID", periodoFeriasId},
             {"DiasAbonoPecuniario", g.abono},
             {"AbonoPecuniario", g.abono > 0 ? 1 : 0},
             {"DiasDescontar", g.descontar},
             {"DiasConceder", g.conceder},
             {"PeriodoGozoInicio", g.inicio.isValid() ? QVariant(g.inicio) : semData()},
             {"PeriodoGozoFim", comDias ? QVariant(g.inicio.addDays(g.conceder - 1)) : semData()},
             {"DataRetorno", retorno.isValid() ? QVariant(retorno) : semData()},
             {"DataEmissao", QDate(2026, 1, 5)},
             {"DataPagamento", QDate(2026, 1, 6)},
             {"ValorPagamento", valor("1234.5678")}}));
    }

    Tdm& modulo() { return *m_dm; }
};

} // namespace kvtest
