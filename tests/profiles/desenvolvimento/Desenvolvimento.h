#pragma once
// Fixture of team development: the people of ColaboradoresTest (session company and twin),
// the session user (whose own person is Ana) and helpers that write packages, meetings,
// tasks, lessons, participants, indicators and product balances. Clocks pinned to
// 2026-03-10 14:30.
#include "support/Colaboradores.h"

#include "core/udm.h"

#include <QDate>
#include <QSqlRecord>
#include <QTime>

namespace kvtest {

class DesenvolvimentoTest : public ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        usuario = criaUsuario(empresa, QStringLiteral("Usuária Sessão"), pessoas.ana);
        outroUsuario = criaUsuario(empresa, QStringLiteral("Outro Usuário"), pessoas.bruno);
        usuarioGemea = criaUsuario(gemea, QStringLiteral("Usuário Gêmeo"), pessoasGemea.ana);
        dm->UsuarioID = usuario;
    }

    static QVariant nulo() { return QVariant(QMetaType(QMetaType::Int)); }
    static QVariant semHora() { return QVariant(QMetaType(QMetaType::QTime)); }

    int criaUsuario(int e, const QString& nome, const QVariant& pessoa, int ativo = 1)
    {
        static int n = 0;
        return int(db().insertReturningId(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"),
                                          {{"EmpresaID", e}, {"Nome", nome}, {"ColaboradorID", pessoa},
                                           {"Email", QStringLiteral("u%1@kavelta.com.br").arg(++n)}, {"Ativo", ativo}}));
    }

    int criaPacote(int e, const QString& titulo, const QVariant& responsavel, const QDate& meta, bool finalizado = false,
                   int saldo = -1)
    {
        return int(db().insertReturningId(QStringLiteral("GestaoEncontro"), QStringLiteral("GestaoEncontroID"),
                                          {{"EmpresaID", e}, {"Titulo", titulo}, {"UsuarioID", responsavel}, {"DataMeta", meta},
                                           {"EncontroFinalizado", finalizado ? 1 : 0}, {"EmpresaProdutoSaldoID", saldo},
                                           {"Objetivo", QStringLiteral("Objetivo de ") + titulo}}));
    }

    struct Encontro {
        int num = 1;
        QDate data = QDate(2026, 3, 1);
        int passos = 0;
        bool efetivado = false;
        bool preparar = false;
        QVariant inicio = QTime(9, 0);
        QVariant fim = QTime(10, 30);
        QString tema = QStringLiteral("Tema");
        int qtd = 1;
    };

    int criaEncontro(int pacote, const Encontro& e)
    {
        return int(db().insertReturningId(QStringLiteral("GestaoEncontroEncontro"), QStringLiteral("GestaoEncontroEncontroID"),
                                          {{"GestaoEncontroID", pacote}, {"EncontroNum", e.num}, {"Data", e.data},
                                           {"Passos", e.passos}, {"Efetivado", e.efetivado ? 1 : 0},
                                           {"Preparar", e.preparar ? 1 : 0}, {"HoraInicio", e.inicio}, {"HoraFim", e.fim},
                                           {"Tema", e.tema.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(e.tema)},
                                           {"QtdProduto", e.qtd}}));
    }

    int criaTarefa(int encontro, const QString& texto, bool feita)
    {
        return int(db().insertReturningId(QStringLiteral("GestaoEncontroEncontroTarefa"), QStringLiteral("GestaoEncontroEncontroTarefaID"),
                                          {{"GestaoEncontroEncontroID", encontro}, {"Tarefa", texto}, {"Feita", feita ? 1 : 0}}));
    }

    int criaLicao(int encontro, const QString& texto)
    {
        return int(db().insertReturningId(QStringLiteral("GestaoEncontroEncontroLicao"), QStringLiteral("GestaoEncontroEncontroLicaoID"),
                                          {{"GestaoEncontroEncontroID", encontro}, {"Licao", texto}}));
    }

    int criaParticipante(int pacote, int pessoa, int e)
    {
        return int(db().insertReturningId(QStringLiteral("GestaoEncontroColaborador"), QStringLiteral("GestaoEncontroColaboradorID"),
                                          {{"GestaoEncontroID", pacote}, {"ColaboradorID", pessoa}, {"EmpresaID", e}}));
    }

    int criaIndicador(int pacote, const QString& texto, bool feito)
    {
        return int(db().insertReturningId(QStringLiteral("GestaoEncontroIndicador"), QStringLiteral("GestaoEncontroIndicadorID"),
                                          {{"GestaoEncontroID", pacote}, {"Indicador", texto}, {"Feito", feito ? 1 : 0}}));
    }

    int criaSaldo(int e, int quantidade)
    {
        return int(db().insertReturningId(QStringLiteral("EmpresaProdutoSaldo"), QStringLiteral("EmpresaProdutoSaldoID"),
                                          {{"EmpresaID", e}, {"Saldo", quantidade}}));
    }

    int conta(const QString& sql, const platform::db::Params& p = {}) { return db().scalar(sql, p).toInt(); }
    QVariant valor(const QString& sql, const platform::db::Params& p = {}) { return db().scalar(sql, p); }

    int usuario = 0, outroUsuario = 0, usuarioGemea = 0;
};

} // namespace kvtest
