// The behavioural-profile reports in the layout sweep.
#include "Varredura.h"

#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/ui/Mensagem.h"
#include "profiles/equipes/ufrmEquipeIdealRelatorio.h"
#include "profiles/relatorios/perfil/RelatorioCompatibilidadePerfilFuncao.h"
#include "profiles/relatorios/perfil/RelatorioPerfilIdealFuncao.h"
#include "profiles/relatorios/perfil/RelatorioTratativaComportamental.h"
#include "profiles/relatorios/equipes/ufrmRelatorioEquipeRelatorio.h"
#include "profiles/relatorios/perfil/ufrmRelatorioAPRVencendo.h"
#include "profiles/relatorios/perfil/ufrmRelatorioColaboradoresMapeados.h"
#include "profiles/relatorios/equipes/ufrmRelatorioEstatisticaEquipe.h"
#include "profiles/relatorios/desenvolvimento/ufrmRelatorioGestaoEncontro.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipes.h"
#include "profiles/udmNexum.h"

#include <memory>

namespace kvtest {

namespace {

// A team of the session company named for the pass, led by `lider`, with these members.
qint64 equipeCom(Varredura& v, const QString& nome, int lider, const QList<int>& membros)
{
    auto& db = v.banco();
    const qint64 equipe = db.insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                               {{"EmpresaID", v.empresaSessao()}, {"Nome", nome},
                                                {"ColaboradorID", lider > 0 ? QVariant(lider) : QVariant()}});
    for (int p : membros)
        db.execute(QStringLiteral("INSERT INTO EquipeMembro (EquipeID, ColaboradorID) VALUES (:e, :c)"), {{"e", equipe}, {"c", p}});
    return equipe;
}

// The two hired people with names as long as the pass allows, analysed.
void pessoasAnalisadas(Varredura& v)
{
    auto& db = v.banco();
    const struct {
        int pessoa;
        const char* inicio;
        int fatores[4];
    } pessoas[] = {{v.pessoaContratada(), "Ana ", {5, -3, 0, -8}}, {v.outraContratada(), "Bruno ", {-3, 6, 4, 2}}};
    for (const auto& p : pessoas) {
        db.execute(QStringLiteral("UPDATE Colaborador SET Nome = :n WHERE ColaboradorID = :c"),
                   {{"n", v.nome(250, QString::fromUtf8(p.inicio))}, {"c", p.pessoa}});
        db.insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"),
                             {{"EmpresaID", v.empresaSessao()}, {"ColaboradorID", p.pessoa},
                              {"RealizadoEm", QDateTime(QDate(2025, 3, 1), QTime(9, 0))},
                              {"A", QString::number(p.fatores[0])}, {"C", QString::number(p.fatores[1])},
                              {"E", QString::number(p.fatores[2])}, {"R", QString::number(p.fatores[3])}, {"ED", -25}});
    }
}

} // namespace

platform::report::Document EquipeIdealDetalhado(Varredura& v)
{
    // Two analysed members holding a function of a long name whose ideal profile they match,
    // an ideal team of a long title needing them; or short names.
    std::unique_ptr<TdmNexum> nexum;
    if (!dmNexum)
        nexum = std::make_unique<TdmNexum>();
    auto& db = v.banco();
    pessoasAnalisadas(v);
    const qint64 familia = db.insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                {{"EmpresaID", v.empresaSessao()}, {"Familia", QStringLiteral("Comercial")}});
    const qint64 area = db.insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                             {{"EmpresaID", v.empresaSessao()}, {"FamiliaID", familia},
                                              {"Area", v.vazios() ? QStringLiteral("Vendas") : v.texto(250, QStringLiteral("VENDAS "))}});
    const qint64 perfil = db.insertReturningId(QStringLiteral("AreaAtividadePerfilIdeal"), QStringLiteral("AreaAtividadePerfilIdealID"),
                                               {{"EmpresaID", v.empresaSessao()}, {"AreaAtividadeID", area}, {"FamiliaID", familia},
                                                {"AprovadoCliente", 1}, {"ValidadoCliente", 1}});
    db.insertReturningId(QStringLiteral("PerfilIdealCargo"), QStringLiteral("PerfilIdealCargoID"),
                         {{"AreaAtividadePerfilIdealID", perfil}, {"Opcao", 1}, {"A", 5}, {"C", -3}, {"E", 0}, {"R", -8}});
    for (int p : {v.pessoaContratada(), v.outraContratada()})
        db.insertReturningId(QStringLiteral("ColaboradorArea"), QStringLiteral("ColaboradorAreaID"),
                             {{"EmpresaID", v.empresaSessao()}, {"ColaboradorID", p}, {"AreaAtividadeID", area}});
    const qint64 ideal = db.insertReturningId(
        QStringLiteral("EquipeIdeal"), QStringLiteral("EquipeIdealID"),
        {{"EmpresaID", v.empresaSessao()}, {"Titulo", v.vazios() ? QStringLiteral("Ideal") : v.texto(200, QStringLiteral("IDEAL "))}});
    db.insertReturningId(QStringLiteral("EquipeIdealPerfil"), QStringLiteral("EquipeIdealPerfilID"),
                         {{"EquipeIdealID", ideal}, {"AAPIID", perfil}, {"Qtd", 1234567}});
    const qint64 equipe = equipeCom(v, v.vazios() ? QStringLiteral("Equipe") : v.texto(150, QStringLiteral("EQUIPE ")), 0,
                                    {v.pessoaContratada(), v.outraContratada()});
    db.insertReturningId(QStringLiteral("EquipeEquipeIdeal"), QStringLiteral("EquipeEquipeIdealID"),
                         {{"EquipeID", equipe}, {"EquipeIdealID", ideal}});
    platform::ui::MensagemScript mensagens; // a box a report shows is recorded, never shown
    TfrmEquipeIdealRelatorio relatorio(nullptr, equipe);
    return paginas(relatorio.previa());
}

platform::report::Document RelatorioDeEquipes(Varredura& v)
{
    // A team of a long name led by one hired person with the other as member, and the
    // people without team; or short names and a person without job title.
    auto& db = v.banco();
    pessoasAnalisadas(v);
    if (v.vazios())
        db.execute(QStringLiteral("UPDATE Colaborador SET TituloID = NULL WHERE ColaboradorID = :c"), {{"c", v.outraContratada()}});
    equipeCom(v, v.vazios() ? QStringLiteral("Equipe") : v.texto(150, QStringLiteral("EQUIPE ")), v.pessoaContratada(),
              {v.outraContratada()});
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioEquipeRelatorio relatorio(nullptr, {}, true);
    return paginas(relatorio.previa());
}

platform::report::Document EstatisticaDeEquipes(Varredura& v)
{
    // Two analysed members of two teams of long names, every reading as long as it gets.
    pessoasAnalisadas(v);
    equipeCom(v, v.vazios() ? QStringLiteral("A") : v.texto(150, QStringLiteral("EQUIPE UM ")), 0,
              {v.pessoaContratada(), v.outraContratada()});
    equipeCom(v, v.vazios() ? QStringLiteral("B") : v.texto(150, QStringLiteral("EQUIPE DOIS ")), 0, {v.outraContratada()});
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioEstatisticaEquipe f;
    f.FormShow();
    f.btnMarcarTodos->click();
    f.btnGerarRelatorioClick();
    return paginas(f.previa());
}

platform::report::Document GestaoEncontroRelatorio(Varredura& v)
{
    // A goal and meetings with every text as long as its column holds, tasks and lessons
    // enough to run over pages; or nothing but the numbers.
    DadosRelatorioGestaoEncontro d;
    d.Titulo = v.vazios() ? QString() : v.texto(100, QStringLiteral("META "));
    d.DataMeta = QDate(2026, 3, 5);
    d.TotalPassos = 100;
    d.DiasRestam = -99999;
    d.Objetivo = v.vazios() ? QString() : v.texto(1500, QStringLiteral("OBJETIVO "));
    for (int n = 1; n <= 3; ++n) {
        EncontroDoRelatorio e;
        e.EncontroNum = n * 333;
        e.Data = QDate(2026, 2, n);
        e.Passos = 100;
        e.Tema = v.vazios() ? QString() : v.texto(100, QStringLiteral("TEMA "));
        e.Detalhes = v.vazios() ? QString() : v.texto(800, QStringLiteral("DETALHES "));
        for (int t = 0; t < (v.vazios() ? 0 : 25); ++t) {
            e.Tarefas.append({t % 2 == 0, v.texto(500, QStringLiteral("TAREFA "))});
            e.Licoes << v.texto(200, QStringLiteral("LIÇÃO "));
        }
        d.Encontros << e;
    }
    return TfrmRelatorioGestaoEncontro::rpGestaoEncontro(d, QImage::fromData(v.logoJpeg()))->generate();
}

platform::report::Document TarefasDaMeta(Varredura& v)
{
    // Tasks as long as their column holds, enough to run over pages; or none at all.
    QList<TarefaImpressa> tarefas;
    for (int t = 0; t < (v.vazios() ? 0 : 60); ++t)
        tarefas.append({t % 2 == 0, QDate(2026, 2, 28), v.texto(500, QStringLiteral("TAREFA "))});
    const QString titulo = v.vazios() ? QString() : v.texto(100, QStringLiteral("META "));
    return TfrmDesenvolvimentoEquipes::rvpTarefas(tarefas, titulo, QImage::fromData(v.logoJpeg()))->generate();
}

platform::report::Document CompatibilidadePerfilFuncao(Varredura& v)
{
    auto& db = v.banco();
    const int e = v.empresaSessao();
    const int pessoa = v.pessoaContratada();
    const qint64 familia = db.insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                {{"EmpresaID", e}, {"Familia", v.nome(120, QStringLiteral("Família"))}});
    const qint64 funcao = db.insertReturningId(
        QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
        {{"EmpresaID", e}, {"FamiliaID", familia}, {"Area", v.vazios() ? QStringLiteral("Função") : v.texto(500, QStringLiteral("GERENTE "))}});
    db.execute(QStringLiteral("UPDATE Colaborador SET Nome = :n, Foto = :f WHERE ColaboradorID = :c"),
               {{"n", v.nome(250, QStringLiteral("Ana"))}, {"f", v.logoJpeg()}, {"c", pessoa}});
    db.execute(QStringLiteral("UPDATE Titulo SET Titulo = :t WHERE TituloID = :id"),
               {{"t", v.vazios() ? QString() : v.texto(120, QStringLiteral("ANALISTA "))}, {"id", v.tituloSessao()}});
    const QString palavra = v.vazios() ? QString() : QStringLiteral("Fundamental");
    const qint64 perfil = db.insertReturningId(
        QStringLiteral("AreaAtividadePerfilIdeal"), QStringLiteral("AreaAtividadePerfilIdealID"),
        {{"EmpresaID", e}, {"AreaAtividadeID", funcao}, {"FamiliaID", familia}, {"PermitirValidar", 1}, {"ValidadoCliente", 1},
         {"AprovadoCliente", 1}, {"Orientacao", QStringLiteral("Resultados")}, {"Estilo", QStringLiteral("Generalista")},
         {"FollowUp", QStringLiteral("Livre")}, {"ATipoPos", palavra}, {"CTipoNeg", palavra}, {"ETipoPos", palavra},
         {"RTipoNeg", palavra}});
    // Factors that give the longest words and index texts: "Cooperativo & Pró-Ativo" against
    // an ideal on the other side, with the flexibility text.
    const int opcoes[][4] = {{-20, 30, -15, 25}, {20, -30, 15, -25}, {0, 0, 0, 0}};
    for (int o = 0; o < 3; ++o)
        db.insertReturningId(QStringLiteral("PerfilIdealCargo"), QStringLiteral("PerfilIdealCargoID"),
                             {{"AreaAtividadePerfilIdealID", perfil}, {"Opcao", o + 1}, {"A", opcoes[o][0]}, {"C", opcoes[o][1]},
                              {"E", opcoes[o][2]}, {"R", opcoes[o][3]}});
    platform::db::Params analise{{"EmpresaID", e}, {"ColaboradorID", pessoa}, {"A", QStringLiteral("0")},
                                 {"C", QStringLiteral("0")}, {"E", QStringLiteral("0")}, {"R", QStringLiteral("0")},
                                 {"RealizadoEm", v.vazios() ? QDateTime() : QDateTime(QDate(2025, 12, 31), QTime(9, 0))}};
    if (!v.vazios()) {
        for (const char* c : {"IF_A", "IF_C", "IF_E", "IF_R"})
            analise.insert(QString::fromLatin1(c), QStringLiteral("38.5"));
        analise.insert(QStringLiteral("ECP"), 40);
        analise.insert(QStringLiteral("ENS"), 45);
        analise.insert(QStringLiteral("ED"), -30);
        analise.insert(QStringLiteral("EDMAX"), 3);
        analise.insert(QStringLiteral("EDMIN"), -20);
    }
    db.insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"), analise);
    TdmNexum nexum;
    const std::optional<compatibilidade::Dados> dados = compatibilidade::Carrega(db, &nexum, e, pessoa, int(funcao));
    return compatibilidade::Relatorio(*dados)->generate();
}

platform::report::Document PerfilIdealDaFuncao(Varredura& v)
{
    // An RTF of long paragraphs in three sizes, bold and italic runs, justified and centred.
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\fs28\\b ") + v.texto(90, QStringLiteral("PERFIL "))
        + QStringLiteral("\\b0\\par\\pard\\qj\\fs20 ");
    for (int p = 0; p < 12; ++p)
        rtf += v.texto(900, QStringLiteral("A%1 ").arg(p)) + QStringLiteral(" {\\b ") + v.texto(60, QStringLiteral("WMW "))
            + QStringLiteral("} {\\i\\fs16 ") + v.texto(120) + QStringLiteral("}\\par ");
    rtf += QStringLiteral("}");
    return RelatorioPerfilIdealFuncao(QStringLiteral("Função: ") + v.texto(500, QStringLiteral("VENDEDOR ")) + QStringLiteral(" - Opção 1"), rtf)
        ->generate();
}

namespace {

// An analysis of the session's person with extreme factors (every tip), its pattern with
// long texts, the standard texts and the tips, as long as the pass allows.
platform::report::Document tratativaDaVarredura(Varredura& v, bool resumo)
{
    auto& db = v.banco();
    const int pessoa = v.pessoaContratada();
    db.execute(QStringLiteral("UPDATE Colaborador SET Nome = :n, Foto = :f, Email = :m, Telefone = :t WHERE ColaboradorID = :c"),
               {{"n", v.nome(250, QStringLiteral("Ana"))},
                {"f", v.logoJpeg()},
                {"m", v.vazios() ? QString() : v.texto(120, QStringLiteral("ana"))},
                {"t", v.vazios() ? QString() : v.texto(30, QStringLiteral("11"))},
                {"c", pessoa}});
    const QString chave = QStringLiteral("TC-VARREDURA");
    platform::db::Params padrao{{"TCReferencia", chave}};
    for (const char* c : {"ResumoGeralResumido", "AspectoRiscoResumido", "EstiloLideranca", "Motivadores", "Desmotivadores",
                          "FormasMotivar"})
        padrao.insert(QString::fromLatin1(c), v.vazios() ? QString() : v.texto(1500, QString::fromLatin1(c) + QLatin1Char(' ')));
    db.insertReturningId(QStringLiteral("EquipeNexica"), QStringLiteral("EquipeNexicaID"), padrao);
    platform::db::Params textos;
    for (const char* c : {"InovacaoAltoR", "InovacaoBaixoR", "PassarTarefaGeneralista", "PassarTarefaEspecialista",
                          "ReferenciaPlanejador", "ReferenciaInovador", "FollowUpLivre", "FollowUpPreocupado"})
        textos.insert(QString::fromLatin1(c), v.vazios() ? QString() : v.texto(900, QString::fromLatin1(c) + QLatin1Char(' ')));
    db.insertReturningId(QStringLiteral("TratativaComportamental"), QStringLiteral("TratativaComportamentalID"), textos);
    for (const char* f : {"+A", "-C", "+E", "-R"})
        db.insertReturningId(QStringLiteral("FatorPIF"), QStringLiteral("FatorPIFID"),
                             {{"Fator", f}, {"Risco", v.vazios() ? QString() : v.texto(700, QString::fromLatin1(f) + QLatin1Char(' '))}});
    // A and R 2 apart: a locked profile prints both texts of tasks and follow-up.
    const qint64 analise = db.insertReturningId(
        QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"),
        {{"EmpresaID", v.empresaSessao()}, {"ColaboradorID", pessoa}, {"A", QStringLiteral("20")}, {"C", QStringLiteral("-20")},
         {"E", QStringLiteral("18")}, {"R", QStringLiteral("18")}, {"ED", -30}, {"ECP", 40}, {"ENS", 45},
         {"RealizadoEm", v.vazios() ? QDateTime() : QDateTime(QDate(2025, 12, 31), QTime(9, 0))}});
    const tratativa::Dados dados = tratativa::Carrega(db, pessoa, int(analise), chave, v.empresaSessao());
    return tratativa::Relatorio(dados, resumo)->generate();
}

} // namespace

platform::report::Document TratativaComportamental(Varredura& v)
{
    return tratativaDaVarredura(v, false);
}

platform::report::Document ResumoDoPerfil(Varredura& v)
{
    return tratativaDaVarredura(v, true);
}

platform::report::Document VencimentoDeAPR(Varredura& v)
{
    // The two hired people of long names with analyses of this month a year ago, one expired
    // and one due (the server's date is the fixture's, 10/03/2026).
    auto& db = v.banco();
    const QDate hoje(2026, 3, 10);
    const struct {
        int pessoa;
        QDate dia;
    } analises[] = {{v.pessoaContratada(), QDate(2025, 3, 28)}, {v.outraContratada(), QDate(2025, 3, 2)}};
    for (const auto& a : analises) {
        db.execute(QStringLiteral("UPDATE Colaborador SET Nome = :n WHERE ColaboradorID = :c"),
                   {{"n", v.nome(100, QStringLiteral("Pessoa"))}, {"c", a.pessoa}});
        db.execute(QStringLiteral("INSERT INTO HistoricoAPR (EmpresaID, ColaboradorID, A, C, E, R, RealizadoEm) "
                                  "VALUES (:e, :c, '1', '2', '3', '4', :d)"),
                   {{"e", v.empresaSessao()}, {"c", a.pessoa}, {"d", QDateTime(a.dia, QTime(9, 0))}});
    }
    const auto grupos = vencimentoapr::Carrega(db, v.empresaSessao(), vencimentoapr::Janela::EsteMes, hoje);
    const auto relatorio = TfrmRelatorioAPRVencendo::rvpAPRVencimento(
        grupos, vencimentoapr::TituloRelatorio(vencimentoapr::Janela::EsteMes, hoje), v.logo());
    return relatorio->generate();
}

platform::report::Document ColaboradoresMapeados(Varredura& v)
{
    // One mapped and one not mapped person, with long names, telephones and e-mails.
    auto& db = v.banco();
    for (int p : {v.pessoaContratada(), v.outraContratada()})
        db.execute(QStringLiteral("UPDATE Colaborador SET Nome = :n, Telefone = :t, Celular = :cel, Email = :m WHERE ColaboradorID = :c"),
                   {{"n", v.nome(250, QStringLiteral("Pessoa"))}, {"t", v.texto(30)}, {"cel", v.texto(30)},
                    {"m", v.texto(120)}, {"c", p}});
    db.execute(QStringLiteral("INSERT INTO HistoricoAPR (EmpresaID, ColaboradorID, RealizadoEm) VALUES (:e, :c, :d)"),
               {{"e", v.empresaSessao()}, {"c", v.pessoaContratada()}, {"d", QDateTime(QDate(2025, 1, 2), QTime(9, 0))}});
    const mapeados::Lista lista = mapeados::Carrega(db, v.empresaSessao(), mapeados::Opcao::Ambos);
    const auto relatorio =
        TfrmRelatorioColaboradoresMapeados::rvpColMapeadoCli(lista, mapeados::Titulo(mapeados::Opcao::Ambos), v.logo());
    return relatorio->generate();
}

} // namespace kvtest
