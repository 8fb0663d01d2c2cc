#pragma once
// Fixture of the training tests: a main data module over a fresh database (a file, so the
// module's connection and the test's see the same rows) with the session company and a twin
// company whose rows must never show, and helpers that write trainings, their dates,
// participants, course records, files, teams and people. Clocks pinned to 2026-03-10 14:30
// (a Tuesday).
#include "support/FalhaGravacao.h"
#include "support/EmpresaGemea.h"

#include <QDate>
#include <QSqlRecord>
#include <QTime>

#include <memory>

namespace kvtest {

class TreinamentoTest : public EmpresaGemeaTest {
protected:
    static QVariant nulo() { return QVariant(QMetaType(QMetaType::QString)); }
    static QVariant semData() { return QVariant(QMetaType(QMetaType::QDate)); }
    static QVariant semNumero() { return QVariant(QMetaType(QMetaType::Int)); }

    int criaPessoa(int empresaDaPessoa, const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                          {{"EmpresaID", empresaDaPessoa}, {"Nome", nome}, {"Rejeitado", 0}, {"Deficiente", 0}}));
    }

    // An employment period; open without a termination date.
    void periodo(int empresaDoPeriodo, int pessoa, const QDate& admissao, const QDate& rescisao = {})
    {
        db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
                               {{"EmpresaID", empresaDoPeriodo},
                                {"ColaboradorID", pessoa},
                                {"DataAdmissao", admissao},
                                {"DataRescisao", rescisao.isValid() ? QVariant(rescisao) : semData()},
                                {"Tipo", QStringLiteral("M")},
                                {"DataInicioFerias", admissao}});
    }

    // A training; a validity of null (semNumero) or 0 is none.
    int criaTreinamento(int empresaDoTreinamento, const QString& titulo, const QVariant& validade = semNumero(),
                        const QString& tipo = QStringLiteral("M"), bool concluido = false, const QString& codigo = QStringLiteral("T1"))
    {
        return int(db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                          {{"EmpresaID", empresaDoTreinamento},
                                           {"Codigo", codigo},
                                           {"Titulo", titulo},
                                           {"Concluido", concluido ? 1 : 0},
                                           {"Validade", validade},
                                           {"TipoValidade", validade.isNull() ? nulo() : QVariant(tipo)}}));
    }

    int criaData(int treinamento, const QDate& dia, const QTime& inicio, const QTime& termino, const QTime& intervalo = QTime(0, 0))
    {
        return int(db().insertReturningId(QStringLiteral("TreinamentoData"), QStringLiteral("TreinamentoDataID"),
                                          {{"TreinamentoID", treinamento}, {"Data", dia}, {"Inicio", inicio}, {"Termino", termino},
                                           {"Intervalo", intervalo}}));
    }

    void participante(int treinamento, int pessoa)
    {
        db().execute(QStringLiteral("insert into TreinamentoColaborador (TreinamentoID, ColaboradorID) values (:t, :c)"),
                     {{"t", treinamento}, {"c", pessoa}});
    }

    void curso(int treinamento, int pessoa, const QDate& renovacao)
    {
        db().execute(QStringLiteral("insert into ColaboradorCursos (ColaboradorID, TreinamentoID, Titulo, Situacao, DataRenovacao) "
                                    "values (:c, :t, 'Curso', 'Concluído', :d)"),
                     {{"c", pessoa}, {"t", treinamento}, {"d", renovacao.isValid() ? QVariant(renovacao) : semData()}});
    }

    void arquivo(int empresaDoArquivo, int treinamento)
    {
        db().execute(QStringLiteral("insert into Arquivos (EmpresaID, TreinamentoID, Titulo, NomeArquivo, Bytes, Arquivo) "
                                    "values (:e, :t, 'Apostila', 'apostila.pdf', 3, :a)"),
                     {{"e", empresaDoArquivo}, {"t", treinamento}, {"a", QByteArray("pdf")}});
    }

    int equipe(int empresaDaEquipe, const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"), {{"EmpresaID", empresaDaEquipe}, {"Nome", nome}}));
    }

    void membro(int equipeID, int pessoa)
    {
        db().execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)"), {{"e", equipeID}, {"c", pessoa}});
    }

    int conta(const QString& sql, const platform::db::Params& p = {}) { return db().scalar(sql, p).toInt(); }

    int cursos(int treinamento) { return conta(QStringLiteral("select count(*) from ColaboradorCursos where TreinamentoID = :t"), {{"t", treinamento}}); }
    int participantes(int treinamento)
    {
        return conta(QStringLiteral("select count(*) from TreinamentoColaborador where TreinamentoID = :t"), {{"t", treinamento}});
    }
    bool concluido(int treinamento)
    {
        return conta(QStringLiteral("select Concluido from Treinamento where TreinamentoID = :t"), {{"t", treinamento}}) != 0;
    }

    // Makes the database refuse a write (evento "INSERT" or "UPDATE") on a table whenever the
    // condition over NEW holds, as a failing server would.
    void falhaAoGravar(const QString& tabela, const QString& evento, const QString& condicao = QStringLiteral("1 = 1"))
    {
        FalhaAoGravar(db(), tabela, evento, condicao);
    }

};

} // namespace kvtest
