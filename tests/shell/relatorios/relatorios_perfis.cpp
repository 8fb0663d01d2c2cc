// The behavioural-profile reports in the layout sweep.
#include "Varredura.h"

#include "platform/report/Report.h"
#include "profiles/relatorios/RelatorioCompatibilidadePerfilFuncao.h"
#include "profiles/relatorios/RelatorioPerfilIdealFuncao.h"
#include "profiles/udmNexum.h"

namespace kvtest {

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

} // namespace kvtest
