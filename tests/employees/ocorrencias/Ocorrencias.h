#pragma once
// Fixture of the occurrence tests: the people of ColaboradoresTest, two users of the
// session company (the logged one and a colleague) and one of the twin company, an access
// group without and one with item 243, occurrence types of both companies, teams, and
// occurrences recorded by each user:
//
//   Ana Contratada       "Atestado"   by the logged user, reminder today (2026-03-10)
//   Ana Contratada       "Vale"       by the colleague, reminder in 3 days
//   Bruno Recontratado   "Atraso"     by the logged user, reminder yesterday
//   Bruno Recontratado   "Sem aviso"  by the logged user, no reminder date
//   Ana (twin company)   "Gêmea"      by the twin's user
#include "support/Colaboradores.h"

#include "core/udm.h"

namespace kvtest {

class OcorrenciasTest : public ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        grupo = criaGrupo(empresa, QStringLiteral("Restrito"));
        grupoTodos = criaGrupo(empresa, QStringLiteral("Gestores"));
        db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, 243, 1)"),
                     {{"g", grupoTodos}});
        usuario = criaUsuario(empresa, grupo, QStringLiteral("gestor@kavelta.com.br"));
        colega = criaUsuario(empresa, grupo, QStringLiteral("colega@kavelta.com.br"));
        usuarioGemea = criaUsuario(gemea, criaGrupo(gemea, QStringLiteral("Gêmeo")), QStringLiteral("gemea@gemea.com.br"));

        tipoSaude = criaTipo(empresa, QStringLiteral("Saúde"), true);
        tipoFinanceiro = criaTipo(empresa, QStringLiteral("Financeiro"), false);
        tipoGemea = criaTipo(gemea, QStringLiteral("Saúde"), true);

        const QDate hoje = pinnedNow().date();
        ocAna = criaOcorrencia(pessoas.ana, tipoSaude, usuario, QStringLiteral("Atestado"), hoje);
        ocAnaColega = criaOcorrencia(pessoas.ana, tipoFinanceiro, colega, QStringLiteral("Vale"), hoje.addDays(3));
        ocBruno = criaOcorrencia(pessoas.bruno, tipoFinanceiro, usuario, QStringLiteral("Atraso"), hoje.addDays(-1));
        ocBrunoSemAviso = criaOcorrencia(pessoas.bruno, tipoSaude, usuario, QStringLiteral("Sem aviso"), {});
        ocGemea = criaOcorrencia(pessoasGemea.ana, tipoGemea, usuarioGemea, QStringLiteral("Gêmea"), hoje);

        equipeVendas = criaEquipe(empresa, QStringLiteral("Vendas"), {pessoas.bruno});
        criaEquipe(empresa, QStringLiteral("Vazia"), {});
        criaEquipe(gemea, QStringLiteral("Equipe Gêmea"), {pessoasGemea.ana});

        sessao(grupo);
    }

    // The logged user of the session, in the given access group.
    void sessao(int grupoAcesso, int usuarioLogado = 0)
    {
        dm->UsuarioID = usuarioLogado ? usuarioLogado : usuario;
        dm->GrupoAcessoID = grupoAcesso;
        dm->Email = QStringLiteral("gestor@kavelta.com.br");
    }

    int criaGrupo(int e, const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                          {{"EmpresaID", e}, {"Grupo", nome}}));
    }

    int criaUsuario(int e, int g, const QString& email)
    {
        return int(db().insertReturningId(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"),
                                          {{"EmpresaID", e}, {"GrupoAcessoID", g}, {"Nome", email.section('@', 0, 0)},
                                           {"Email", email}, {"Ativo", 1}}));
    }

    int criaTipo(int e, const QString& nome, bool padrao)
    {
        return int(db().insertReturningId(QStringLiteral("ColaboradorOcorrenciaTipo"), QStringLiteral("ColaboradorOcorrenciaTipoID"),
                                          {{"EmpresaID", e}, {"Tipo", nome}, {"Padrao", padrao ? 1 : 0}}));
    }

    int criaOcorrencia(int pessoa, int tipo, int autor, const QString& titulo, const QDate& aviso)
    {
        return int(db().insertReturningId(
            QStringLiteral("ColaboradorOcorrencia"), QStringLiteral("ColaboradorOcorrenciaID"),
            {{"ColaboradorID", pessoa},
             {"ColaboradorOcorrenciaTipoID", tipo},
             {"UsuarioID", autor},
             {"Ocorrencia", titulo},
             {"DataCadastro", pinnedNow().addDays(-10)},
             {"DataOcorrencia", pinnedNow().date().addDays(-10)},
             {"DataFim", pinnedNow().date().addDays(-9)},
             {"Validado", 0},
             {"AviseMe", aviso.isValid() ? 1 : 0},
             {"DataAviso", aviso.isValid() ? QVariant(aviso) : QVariant(QMetaType(QMetaType::QDate))},
             {"EmailAviso", QStringLiteral("gestor@kavelta.com.br")}}));
    }

    int criaEquipe(int e, const QString& nome, const QList<int>& membros)
    {
        const int id = int(db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                                  {{"EmpresaID", e}, {"Nome", nome}}));
        for (int m : membros)
            db().execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)"),
                         {{"e", id}, {"c", m}});
        return id;
    }

    int contaOcorrencias(const QString& condicao = QStringLiteral("1 = 1"))
    {
        // Conditions are written by the tests themselves.
        return db().scalar(QStringLiteral("select count(*) from ColaboradorOcorrencia where ") + condicao).toInt();
    }

    int grupo = 0, grupoTodos = 0, usuario = 0, colega = 0, usuarioGemea = 0;
    int tipoSaude = 0, tipoFinanceiro = 0, tipoGemea = 0;
    int ocAna = 0, ocAnaColega = 0, ocBruno = 0, ocBrunoSemAviso = 0, ocGemea = 0;
    int equipeVendas = 0;
};

} // namespace kvtest
