#include "profiles/equipes/AlocacaoEquipe.h"

#include "platform/Error.h"

#include <QHash>

#include <algorithm>
#include <exception>

namespace {

constexpr double kQualifica = 50.0;

// The rows of each person, kept while the candidates are built, so that "already selected"
// and "mark every row of the person" never walk the whole list.
class LinhasPorPessoa {
public:
    void adiciona(int pessoa, int linha) { m_linhas[pessoa].append(linha); }
    const QList<int>& de(int pessoa) const
    {
        static const QList<int> nenhuma;
        const auto it = m_linhas.constFind(pessoa);
        return it == m_linhas.cend() ? nenhuma : *it;
    }
    void selecionado(int pessoa) { m_selecionados.insert(pessoa); }
    bool jaSelecionado(int pessoa) const { return m_selecionados.contains(pessoa); }

private:
    QHash<int, QList<int>> m_linhas;
    QSet<int> m_selecionados;
};

} // namespace

bool QualificaCandidato(const CandidatoEquipe& c)
{
    return c.Opcao1 >= kQualifica || c.Opcao2 >= kQualifica || c.Opcao3 >= kQualifica;
}

int SituacaoAnalise(int Listados, int Qtd)
{
    if (Listados >= Qtd)
        return 0;
    return Listados > 0 ? 1 : 2;
}

QList<NecessidadeEquipe> OrdenaPorPrioridade(QList<NecessidadeEquipe> Necessidades)
{
    std::stable_sort(Necessidades.begin(), Necessidades.end(),
                     [](const NecessidadeEquipe& a, const NecessidadeEquipe& b) { return a.Prioridade < b.Prioridade; });
    return Necessidades;
}

ResultadoBusca BuscaCandidatos(const QList<PessoaAnalisada>& Lista, const QList<NecessidadeEquipe>& Necessidades,
                               CriterioBusca Criterio, const PontuacaoPessoa& Pontuacao, const QSet<int>& EmEquipe)
{
    ResultadoBusca r;
    r.Necessidades = OrdenaPorPrioridade(Necessidades);
    r.ContadorCores = QList<int>(r.Necessidades.size(), 0);
    for (NecessidadeEquipe& n : r.Necessidades)
        n.SituacaoSelecionado = 0;

    // The pool: the list as it was when the search began; the first criterion takes people out.
    QList<PessoaAnalisada> pool = Lista;
    LinhasPorPessoa linhas;

    for (int i = 0; i < r.Necessidades.size(); ++i) {
        NecessidadeEquipe& n = r.Necessidades[i];
        // The rows of the people who reach the need's minimum, in pool order.
        QList<CandidatoEquipe> mantidos;
        for (const PessoaAnalisada& p : pool) {
            QList<double> notas;
            try {
                notas = Pontuacao(n.AreaAtividadeID, p.ColaboradorID);
            } catch (const std::exception& e) {
                r.Erros << QStringLiteral("%1 (%2): %3").arg(p.Nome, n.Area, platform::errorText(e));
                continue;
            }
            CandidatoEquipe c;
            c.ColaboradorID = p.ColaboradorID;
            c.Nome = p.Nome;
            c.Area = n.Area;
            c.AreaAtividadeID = n.AreaAtividadeID;
            c.Opcao1 = notas.value(0, -1);
            c.Opcao2 = notas.value(1, -1);
            c.Opcao3 = notas.value(2, -1);
            c.Situacao = i;
            c.EmEquipe = EmEquipe.contains(p.ColaboradorID);
            if (c.Opcao1 >= n.Comp)
                mantidos.append(std::move(c));
        }

        if (Criterio == CriterioBusca::MaisCompativeis) {
            int k = 0;
            for (CandidatoEquipe& c : mantidos) {
                const int linha = int(r.Candidatos.size());
                const int pessoa = c.ColaboradorID;
                const bool pode = !c.EmEquipe && QualificaCandidato(c);
                r.Candidatos.append(std::move(c));
                linhas.adiciona(pessoa, linha);
                ++r.ContadorCores[i];
                if (!pode)
                    continue;
                if (k >= n.Qtd || linhas.jaSelecionado(pessoa)) {
                    // Full, or chosen by an earlier need: his name is marked here.
                    if (linhas.jaSelecionado(pessoa))
                        r.Candidatos[linha].SelecionadoParaCor = true;
                    continue;
                }
                for (int outra : linhas.de(pessoa))
                    r.Candidatos[outra].SelecionadoParaCor = true;
                r.Candidatos[linha].Selecionado = true;
                r.Candidatos[linha].SelecionadoParaCor = false;
                linhas.selecionado(pessoa);
                n.SituacaoSelecionado = *n.SituacaoSelecionado + 1;
                ++k;
            }
        } else {
            const int tomar = std::min<qsizetype>(std::max(n.Qtd, 0), mantidos.size());
            QSet<int> tomados;
            for (int t = 0; t < tomar; ++t) {
                CandidatoEquipe& c = mantidos[t];
                c.Selecionado = !c.EmEquipe && QualificaCandidato(c);
                if (c.Selecionado)
                    n.SituacaoSelecionado = *n.SituacaoSelecionado + 1;
                tomados.insert(c.ColaboradorID);
                linhas.adiciona(c.ColaboradorID, int(r.Candidatos.size()));
                r.Candidatos.append(std::move(c));
                ++r.ContadorCores[i];
            }
            // Taken people, selected or not, leave the pool.
            pool.erase(std::remove_if(pool.begin(), pool.end(),
                                      [&tomados](const PessoaAnalisada& p) { return tomados.contains(p.ColaboradorID); }),
                       pool.end());
        }
    }

    for (int i = 0; i < r.Necessidades.size(); ++i)
        r.Necessidades[i].Situacao = SituacaoAnalise(r.ContadorCores[i], r.Necessidades[i].Qtd);
    return r;
}

void AlternaSelecao(QList<CandidatoEquipe>& Candidatos, int Linha, CriterioBusca Criterio,
                    QList<NecessidadeEquipe>& Necessidades)
{
    if (Linha < 0 || Linha >= Candidatos.size())
        return;
    CandidatoEquipe& c = Candidatos[Linha];
    const bool mais = Criterio == CriterioBusca::MaisCompativeis;
    int delta = 0;
    if (c.Selecionado) {
        c.Selecionado = false;
        if (mais) {
            bool emOutra = false;
            for (int i = 0; i < Candidatos.size() && !emOutra; ++i)
                emOutra = i != Linha && Candidatos[i].ColaboradorID == c.ColaboradorID && Candidatos[i].Selecionado;
            if (emOutra) {
                c.SelecionadoParaCor = true;
            } else {
                for (CandidatoEquipe& o : Candidatos)
                    if (o.ColaboradorID == c.ColaboradorID)
                        o.SelecionadoParaCor = false;
            }
        }
        delta = -1;
    } else {
        c.Selecionado = true;
        if (mais)
            for (CandidatoEquipe& o : Candidatos)
                if (o.ColaboradorID == c.ColaboradorID)
                    o.SelecionadoParaCor = true;
        c.SelecionadoParaCor = false;
        delta = 1;
    }
    if (c.Situacao >= 0 && c.Situacao < Necessidades.size()) {
        NecessidadeEquipe& n = Necessidades[c.Situacao];
        n.SituacaoSelecionado = n.SituacaoSelecionado.value_or(0) + delta;
    }
}

QList<int> MembrosSelecionados(const QList<CandidatoEquipe>& Candidatos)
{
    QList<int> membros;
    QSet<int> vistos;
    for (const CandidatoEquipe& c : Candidatos)
        if (c.Selecionado && !vistos.contains(c.ColaboradorID)) {
            vistos.insert(c.ColaboradorID);
            membros.append(c.ColaboradorID);
        }
    return membros;
}
