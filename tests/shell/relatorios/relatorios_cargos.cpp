// The job structure's reports in the layout sweep.
#include "Varredura.h"

#include "jobs/relatorios/ufrmRelatorioFuncaoCHA.h"
#include "platform/report/Preview.h"
#include "platform/ui/Mensagem.h"

#include <memory>

namespace kvtest {

namespace {

// A function with every list as long as its columns allow (several rows each, knowledge
// items with specialist items), or one with nothing but its name.
qint64 FuncaoCompleta(Varredura& v)
{
    auto& db = v.banco();
    const qint64 familia = db.insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                {{"EmpresaID", v.empresaSessao()}, {"Codigo", QStringLiteral("FAM")},
                                                 {"Familia", v.nome(120, QStringLiteral("Família "))}});
    const qint64 funcao = db.insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                               {{"EmpresaID", v.empresaSessao()}, {"FamiliaID", familia},
                                                {"Area", v.nome(500, QStringLiteral("Função "))},
                                                {"Objetivo", v.texto(500, QStringLiteral("OBJETIVO "))}});
    if (v.vazios())
        return funcao;
    const qint64 grupo = db.insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                              {{"EmpresaID", v.empresaSessao()}, {"Nome", v.texto(50)}});
    for (int i = 0; i < 4; ++i) {
        for (const char* tipo : {"C", "H"}) {
            const qint64 item = db.insertReturningId(
                QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                {{"EmpresaID", v.empresaSessao()}, {"GrupoCHAID", grupo}, {"Tipo", QString::fromLatin1(tipo)},
                 {"Descricao", v.texto(500, QStringLiteral("%1 %2 ").arg(QLatin1String(tipo)).arg(i))}});
            const qint64 ligacao = db.insertReturningId(QStringLiteral("AreaAtividadeCHAGenerico"),
                                                        QStringLiteral("AreaAtividadeCHAGenericoID"),
                                                        {{"AreaAtividadeID", funcao}, {"GenericoCHAID", item}});
            if (*tipo == 'H')
                continue;
            for (int e = 0; e < 3; ++e) {
                const qint64 especialista = db.insertReturningId(
                    QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
                    {{"EmpresaID", v.empresaSessao()}, {"GenericoCHAID", item},
                     {"Descricao", v.texto(500, QStringLiteral("ESPECIALISTA %1.%2 ").arg(i).arg(e))}});
                db.execute(QStringLiteral("INSERT INTO AreaAtividadeCHAEspecialista (AreaAtividadeCHAGenericoID, "
                                          "EspecialistaCHAID) VALUES (:l, :e)"),
                           {{"l", ligacao}, {"e", especialista}});
            }
        }
    }
    const struct {
        const char* tabela;
        const char* chave;
        const char* coluna;
        int tamanho;
        const char* tipo;
    } listas[] = {{"Atividade", "AtividadeID", "Atividade", 1000, nullptr},
                  {"AreaAtividadeResultadoE", "AreaAtividadeResultadoID", "ResultadoEsperado", 500, nullptr},
                  {"AreaAtividadeRecurso", "AreaAtividadeRecursoID", "RecursoNecessario", 350, nullptr},
                  {"AreaAtividadeDesafios", "AreaAtividadeDesafiosID", "PrincipaisDesafios", 500, nullptr},
                  {"AreaAtividadeContato", "AreaAtividadeContatoID", "ContatoExigido", 350, "E"},
                  {"AreaAtividadeContato", "AreaAtividadeContatoID", "ContatoExigido", 350, "I"}};
    for (const auto& l : listas)
        for (int i = 0; i < 4; ++i) {
            platform::db::Params p{{QStringLiteral("AreaAtividadeID"), funcao},
                                   {QLatin1String(l.coluna), v.texto(l.tamanho, QStringLiteral("%1 %2 ").arg(QLatin1String(l.coluna)).arg(i))}};
            if (l.tipo)
                p.insert(QStringLiteral("Tipo"), QLatin1String(l.tipo));
            db.insertReturningId(QLatin1String(l.tabela), QLatin1String(l.chave), p);
        }
    return funcao;
}

platform::report::Document RelatorioDaFuncao(Varredura& v, int tipo)
{
    const qint64 funcao = FuncaoCompleta(v);
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioFuncaoCHA relatorio(nullptr, funcao, tipo, v.empresaSessao());
    std::unique_ptr<platform::report::PreviewWindow> previa(relatorio.previa());
    return previa->document();
}

} // namespace

platform::report::Document RelatorioDeFuncao(Varredura& v)
{
    return RelatorioDaFuncao(v, 1);
}

platform::report::Document RelatorioDeResponsabilidade(Varredura& v)
{
    return RelatorioDaFuncao(v, 2);
}

} // namespace kvtest
