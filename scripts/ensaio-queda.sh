#!/usr/bin/env bash
# Crash trials: each long write of the program is started through zuq-cli on a
# fresh copy of a data folder holding enough rows for the write to take a
# while, killed with SIGKILL after a random delay, and the database is then
# checked: it must open with its key, pass PRAGMA integrity_check and hold the
# whole old state or the whole new state of the tables the write touches (their
# digests are compared with those of the folder before the write and after an
# unkilled run). Then the month save and the compaction run against a full
# disk (a small tmpfs when the machine lets us mount one).
#
#   scripts/ensaio-queda.sh [TENTATIVAS] [OPERACAO...]    (default 100 of each)
#
# ZUQ_CLI names the zuq-cli to use (default build/src/cli/zuq-cli);
# ENSAIO_MINUTOS limits the whole run (each operation gets an equal share of
# what is left and stops its trials there); ENSAIO_DISCO_CHEIO=0 leaves out
# the full-disk part. Run it under `nice`: it keeps one core busy. Not part of
# the test suite.
set -u

TENTATIVAS=${1:-100}
shift || true
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
CLI=${ZUQ_CLI:-$RAIZ/build/src/cli/zuq-cli}
[ -x "$CLI" ] || { echo "zuq-cli não encontrado: $CLI (compile o alvo zuq-cli)" >&2; exit 2; }
TRAB=$(mktemp -d "${TMPDIR:-/tmp}/ensaio-queda.XXXXXX")
MONTADO=""
limpa() {
  [ -n "$MONTADO" ] && umount "$MONTADO" 2>/dev/null
  rm -rf "$TRAB"
}
trap limpa EXIT
INI=$TRAB/zuq.ini
: >"$INI"
HOJE="15/01/2020 10:00"
export LC_ALL=C.UTF-8

z() { "$CLI" --dados "$1" --config "$INI" --hoje "$HOJE" "${@:2}"; }
ms() { echo $(($(date +%s%N) / 1000000)); }
# The digest of a folder's database: integrity, schema version and the rows of
# the tables (order-independent); "ERRO" plus the reason when it does not open.
resumo() {
  local saida
  if [ "$(type -t "resumo_$op")" = function ]; then
    "resumo_$op" "$1"
    return
  fi
  if saida=$(z "$1" conferir-banco "${@:2}" 2>&1); then
    printf '%s' "$saida" | sha256sum | cut -c1-16
  else
    echo "ERRO $(printf '%s' "$saida" | tr '\n' ' ' | cut -c1-200)"
  fi
}

# What lies in a folder (names, sizes, times), the lock file aside: a kill
# that leaves it as it was came before the write began.
arquivos() { find "$1" ! -name '*.lock' -printf '%P %s %T@\n' | sort | sha256sum; }

# --- data ------------------------------------------------------------------

# A current database with a year of expenses and income (raw rows).
DADOS_ANO=(
  "INSERT INTO tbMovDesp (AnoMes,CodDespesa,ItemDesp,DataDespesa,DespPrevista,DiaVenc,ValorDespesa,DataPgto,CodTipo,ObsMovimento) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<59999) SELECT printf('2019%02d',1+i/5000), 1+i%10, i/10%500+1, 43466+i/200, i%2, 1+i%28, (i%9973)*1.07, 43470+i/200, 1+i%8, 'Obs '||i FROM n"
  "INSERT INTO tbMovReceita (AnoMes,CodReceita,DesReceita,ValorReceita,DataPgto,ObsMovReceita,CodRec) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<11999) SELECT printf('2019%02d',1+i/1000), i%1000+2, 'Créditos', (i%7919)*3.3, 43466+i/40, 'x', 2 FROM n"
)

despesas_tsv() {  # $1 file, $2 word for the notes, $3 payment type
  {
    printf 'Despesa\tValor\tTipo\tObservacao\n'
    awk -v p="$2" -v t="$3" 'BEGIN { for (i = 0; i < 5000; i++) printf "%d\t%d,%02d\t%d\t%s %d\n", 1 + i % 10, i % 900 + 1, i % 100, t, p, i }'
  } >"$1"
}
receitas_tsv() {  # $1 file, $2 word for the notes
  {
    printf 'Item\tTipo\tDescricao\tDataPgto\tValor\tObservacao\n'
    awk -v p="$2" 'BEGIN { for (i = 0; i < 8000; i++) printf "%d\t\tCréditos\t10/01/2020\t%d,%02d\t%s %d\n", i + 2, i % 900 + 1, i % 100, p, i }'
    printf '\nDataSaldo\tSaldoCC\tTotalFolha\n05/01/2020\t1.234,56\t0,00\n'
  } >"$1"
}
ofx() {  # $1 file, $2 transactions
  {
    printf 'OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n'
    printf '<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20200115<LANGUAGE>POR</SONRS></SIGNONMSGSRSV1>'
    printf '<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>BRL'
    printf '<BANKACCTFROM><BANKID>0001<BRANCHID>1234<ACCTID>56789-0<ACCTTYPE>CHECKING</BANKACCTFROM>'
    printf '<BANKTRANLIST><DTSTART>20190101<DTEND>20191231\n'
    awk -v n="$2" 'BEGIN { for (i = 0; i < n; i++) printf "<STMTTRN><TRNTYPE>%s<DTPOSTED>2019%02d%02d<TRNAMT>%s%d.%02d<FITID>F%07d<CHECKNUM>%d<MEMO>LANCAMENTO %d</STMTTRN>\n", (i % 3 ? "DEBIT" : "CREDIT"), 1 + i % 12, 1 + i % 28, (i % 3 ? "-" : ""), i % 700, i % 100, i, i, i }'
    printf '</BANKTRANLIST><LEDGERBAL><BALAMT>1234.56<DTASOF>20191231</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n'
  } >"$1"
}

# --- the operations: prepara_X FOLDER builds the folder before the write,
# executa_X FOLDER runs the write, TABELAS_X the tables it touches --------------

TABELAS_despesas="tbMovDesp"
prepara_despesas() {
  z "$1" criar-versao 23 "${DADOS_ANO[@]}" >/dev/null 2>&1
  despesas_tsv "$TRAB/desp-antes.tsv" antes 1
  despesas_tsv "$TRAB/desp-depois.tsv" depois 2
  z "$1" mes-gravar 202001 "$TRAB/desp-antes.tsv" >/dev/null
}
executa_despesas() { z "$1" mes-gravar 202001 "$TRAB/desp-depois.tsv"; }

TABELAS_receitas="tbMovReceita tbMovFolhaPgto"
prepara_receitas() {
  z "$1" criar-versao 23 "${DADOS_ANO[@]}" >/dev/null 2>&1
  receitas_tsv "$TRAB/rec-antes.tsv" antes
  receitas_tsv "$TRAB/rec-depois.tsv" depois
  z "$1" receitas-gravar 202001 "$TRAB/rec-antes.tsv" >/dev/null
}
executa_receitas() { z "$1" receitas-gravar 202001 "$TRAB/rec-depois.tsv"; }

# One entry per day of the month: the month of an investment is small.
TABELAS_aplicacoes="tbAplicacao"
prepara_aplicacoes() {
  z "$1" criar-versao 23 "${DADOS_ANO[@]}" \
    "INSERT INTO tbAplicacao (AnoMes,CodAplicacao,Data,Valor,VlrAplicado,VlrResgatado) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<29) SELECT '202001', 1, 43831+i, 1000+i*10.5, 10, 0 FROM n" \
    >/dev/null 2>&1
}
executa_aplicacoes() { z "$1" aplicacoes-incluir 1 202001 31/01/2020 1.500,00 100,00; }

TABELAS_consumo="tbConsumo"
prepara_consumo() {
  z "$1" criar-versao 23 "${DADOS_ANO[@]}" \
    "INSERT INTO tbConsumo (AnoMes,CodVeiculo,Data,Valor,KM,LtsGas,Posto,Hodometro) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<4999) SELECT '202001', 1, 43831+i%30, 150.5, 400, 40.5, 'Posto '||i, 10000+i*400 FROM n" \
    >/dev/null 2>&1
}
executa_consumo() { z "$1" consumo-incluir 1 202001 31/01/2020 200,00 450 45,5 Novo; }

TABELAS_esquema="sqlite_master tbMovDesp tbMovReceita systbNivelMenu"
prepara_esquema() {
  z "$1" criar-versao 1 \
    "INSERT INTO tbMovDesp (AnoMes,CodDespesa,ItemDesp,DataDespesa,DespPrevista,DiaVenc,ValorDespesa,DataPgto,CodTipo,ObsMovimento) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<199999) SELECT printf('%04d%02d',2000+i/12000,1+(i/1000)%12), 1+(i%1000)/20, i%20, 40000+i/100, i%2, 1+i%28, (i%9973)*1.07, 40010+i/100, 1+i%8, 'Obs '||i FROM n" \
    "INSERT INTO tbMovReceita (AnoMes,CodReceita,DesReceita,ValorReceita,DataPgto,ObsMovReceita) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<49999) SELECT printf('%04d%02d',2000+i/3000,1+(i/250)%12), i%250, 'Receita '||(i%250), (i%7919)*3.3, 40000+i/10, 'x' FROM n" \
    >/dev/null 2>&1
}
executa_esquema() { z "$1" atualizar; }

TABELAS_xml="tbMovDesp"
prepara_xml() {
  local origem=$TRAB/xml-origem
  if [ ! -f "$TRAB/tabela.xml" ]; then
    mkdir -p "$origem"
    z "$origem" criar-versao 23 "${DADOS_ANO[@]}" "UPDATE tbMovDesp SET ObsMovimento = 'importada'" >/dev/null 2>&1
    z "$origem" xml-exportar "$TRAB/tabela.xml" "SELECT * FROM tbMovDesp WHERE AnoMes >= '201904'" >/dev/null
  fi
  z "$1" criar-versao 23 "${DADOS_ANO[@]}" >/dev/null 2>&1
}
executa_xml() { z "$1" xml-importar "$TRAB/tabela.xml" tbMovDesp "DELETE FROM tbMovDesp WHERE AnoMes >= '201904'"; }

TABELAS_ofx="tbExtratoCC"
prepara_ofx() {
  [ -f "$TRAB/extrato.ofx" ] || ofx "$TRAB/extrato.ofx" 30000
  z "$1" criar-versao 23 "${DADOS_ANO[@]}" >/dev/null 2>&1
}
executa_ofx() { z "$1" importar-ofx "$TRAB/extrato.ofx"; }

TABELAS_compactacao="tbMovDesp tbMovReceita tbExtratoCC"
prepara_compactacao() {
  z "$1" criar-versao 23 "${DADOS_ANO[@]}" "DELETE FROM tbMovDesp WHERE AnoMes < '201906'" >/dev/null 2>&1
}
executa_compactacao() { z "$1" compactar; }

TABELAS_restauracao="tbMovDesp tbMovReceita"
prepara_restauracao() {
  local origem=$TRAB/backup-origem
  if [ ! -f "$TRAB/backup.zip" ]; then
    mkdir -p "$origem"
    z "$origem" criar-versao 23 "${DADOS_ANO[@]}" "UPDATE tbMovDesp SET ObsMovimento = 'do backup'" >/dev/null 2>&1
    z "$origem" backup "$TRAB/backup.zip" >/dev/null
  fi
  z "$1" criar-versao 23 "${DADOS_ANO[@]}" >/dev/null 2>&1
}
executa_restauracao() { z "$1" restaurar "$TRAB/backup.zip"; }

# The program update: a signed package with two programs of 24 MB each, served
# by a local web server, replaces the programs of a folder kept inside the data
# folder. Its state is the digest of the programs, not of the database.
TABELAS_programa="systbVersaoDB"
SERVIDOR_PID=""
servidor_para() { [ -n "$SERVIDOR_PID" ] && kill "$SERVIDOR_PID" 2>/dev/null; }
trap 'servidor_para; limpa' EXIT
programa_falso() {  # $1 file, $2 version, $3 size in MB
  {
    printf '\177ELF programa %s\n' "$2"
    head -c "$(($3 * 1048576))" /dev/urandom
    printf '\001ZUQ-VERSAO-ARQUIVO|%s|\002\n' "$2"
  } >"$1"
}
prepara_programa() {
  local srv=$TRAB/servidor
  if [ -z "$SERVIDOR_PID" ]; then
    command -v python3 >/dev/null || { echo "programa: python3 não encontrado (servidor local)" >&2; return 1; }
    mkdir -p "$srv/vuvovize/download" "$TRAB/pacote"
    programa_falso "$TRAB/pacote/zuq" 1.2.0.0 24
    programa_falso "$TRAB/pacote/zuq-cli" 1.2.0.0 24
    (cd "$TRAB/pacote" && "$CLI" zip "$srv/vuvovize/download/vuvovizezuq.zip" zuq zuq-cli >/dev/null)
    "$CLI" gerar-chaves "$TRAB/editora" >/dev/null
    "$CLI" assinar-pacote "$TRAB/editora.chave" "$srv/vuvovize/download/vuvovizezuq.zip" >/dev/null
    local porta=$((20000 + RANDOM % 20000))
    python3 -m http.server --bind 127.0.0.1 --directory "$srv" "$porta" >/dev/null 2>&1 &
    SERVIDOR_PID=$!
    sleep 1
    printf '[General]\nEnderecoAtualizacao=http://127.0.0.1:%s/vuvovize/download/vuvovizezuq.zip\nChavePublicaAtualizacao=%s\n' \
      "$porta" "$(cat "$TRAB/editora.pub")" >"$INI"
  fi
  z "$1" criar-versao 23 >/dev/null 2>&1
  mkdir -p "$1/programa"
  programa_falso "$1/programa/zuq" 1.0.0.0 24
  programa_falso "$1/programa/zuq-cli" 1.0.0.0 24
}
executa_programa() { z "$1" atualizar-programa --pasta "$1/programa"; }
resumo_programa() {
  local f
  for f in zuq zuq-cli; do
    if [ -f "$1/programa/$f" ]; then sha256sum <"$1/programa/$f" | cut -c1-8; else echo ausente; fi
  done | tr '\n' ' '
}

OPERACOES_TODAS="despesas receitas aplicacoes consumo esquema xml ofx compactacao restauracao programa"
OPERACOES=${*:-$OPERACOES_TODAS}

# --- trials ----------------------------------------------------------------

printf '%-12s %10s %13s %14s %13s %8s\n' "operação" "tentativas" "mortas-no-meio" "antigo-inteiro" "novo-inteiro" "PERDIDO" >"$TRAB/tabela"
ACHADOS=$RAIZ/build/ensaio-queda
rm -rf "$ACHADOS"
PRAZO=""
[ -n "${ENSAIO_MINUTOS:-}" ] && PRAZO=$(($(date +%s) + ENSAIO_MINUTOS * 60))
restantes=$(wc -w <<<"$OPERACOES")
for op in $OPERACOES; do
  fimOp=""
  [ -n "$PRAZO" ] && fimOp=$(($(date +%s) + (PRAZO - $(date +%s)) / restantes))
  restantes=$((restantes - 1))
  tabelas_var=TABELAS_$op
  read -r -a tabelas <<<"${!tabelas_var}"
  modelo=$TRAB/modelo-$op
  mkdir -p "$modelo"
  "prepara_$op" "$modelo" || continue
  antes=$(resumo "$modelo" "${tabelas[@]}")
  # An unkilled run gives the new state and the duration; a read gives the
  # start-up time.
  rm -rf "$TRAB/t" && cp -a "$modelo" "$TRAB/t"
  t0=$(ms)
  if ! "executa_$op" "$TRAB/t" >"$TRAB/saida" 2>&1; then
    echo "$op: a execução sem interrupção falhou:" >&2
    cat "$TRAB/saida" >&2
    continue
  fi
  duracao=$(($(ms) - t0))
  depois=$(resumo "$TRAB/t" "${tabelas[@]}")
  t0=$(ms)
  z "$TRAB/t" sql "SELECT 1" >/dev/null 2>&1
  partida=$(($(ms) - t0))
  echo "$op: partida ${partida} ms, operação ${duracao} ms, antes $antes, depois $depois" >&2
  [ "$antes" = "$depois" ] && echo "$op: o estado novo tem o mesmo resumo do antigo" >&2

  intacto=$(arquivos "$modelo")
  meio=0 velho=0 novo=0 perdido=0 feitas=0
  for ((n = 1; n <= TENTATIVAS; n++)); do
    [ -n "$fimOp" ] && [ "$(date +%s)" -ge "$fimOp" ] && break
    feitas=$n
    d=$TRAB/d
    rm -rf "$d" && cp -a "$modelo" "$d"
    # A delay between half the start-up and the whole run (measured once,
    # then shortened by every run that ended before its kill).
    inicio=$((partida / 2))
    espera=$((inicio + (RANDOM * 32768 + RANDOM) % (duracao - inicio + 1)))
    "executa_$op" "$d" >/dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((espera / 1000)) $((espera % 1000)))"
    # executa_X runs zuq-cli as a child of this subshell: kill that child.
    filho=$(pgrep -P "$pid" 2>/dev/null | head -1)
    kill -KILL "${filho:-$pid}" 2>/dev/null
    wait "$pid" 2>/dev/null
    # 128 + SIGKILL: killed; anything else: it had ended by itself.
    if [ $? != 137 ]; then
      duracao=$(((duracao + espera) / 2))
      [ "$duracao" -le "$inicio" ] && duracao=$((inicio + 50))
    elif [ "$(arquivos "$d")" != "$intacto" ]; then
      meio=$((meio + 1))
    fi
    r=$(resumo "$d" "${tabelas[@]}")
    # The program must also start on what is left (a hot journal rolled back,
    # the stale lock cleared).
    if [ "$r" = "$depois" ] && z "$d" sql "SELECT 1" >/dev/null 2>&1; then
      novo=$((novo + 1))
    elif [ "$r" = "$antes" ] && z "$d" sql "SELECT 1" >/dev/null 2>&1; then
      velho=$((velho + 1))
    else
      perdido=$((perdido + 1))
      mkdir -p "$ACHADOS"
      cp -a "$d" "$ACHADOS/$op-$n"
      echo "$op tentativa $n (morta após ${espera} ms): PERDIDO: $r" >&2
    fi
  done
  printf '%-12s %10d %13d %14d %13d %8d\n' "$op" "$feitas" "$meio" "$velho" "$novo" "$perdido" >>"$TRAB/tabela"
  tail -1 "$TRAB/tabela" >&2
done
cat "$TRAB/tabela"

# --- disk full ---------------------------------------------------------------
# The month save and the compaction in a folder on a tmpfs with little room
# beyond the database: each must be refused with a clear message and leave
# the database whole and as it was.
[ "${ENSAIO_DISCO_CHEIO:-1}" = 0 ] && exit 0
echo
if [ "$(id -u)" != 0 ] || ! mkdir -p "$TRAB/cheio" || ! mount -t tmpfs -o size=1m tmpfs "$TRAB/cheio" 2>/dev/null; then
  echo "disco cheio: não foi possível montar um tmpfs (precisa de root); o caso fica com os testes comuns."
  exit 0
fi
umount "$TRAB/cheio"
printf '%-12s %-10s %-8s %s
' "operação" "saída" "banco" "mensagem"
for op in despesas compactacao; do
  modelo=$TRAB/modelo-$op
  [ -d "$modelo" ] || { mkdir -p "$modelo" && "prepara_$op" "$modelo"; }
  tabelas_var=TABELAS_$op
  read -r -a tabelas <<<"${!tabelas_var}"
  antes=$(resumo "$modelo" "${tabelas[@]}")
  for folga in 64 512 2048 8192; do
    tamanho=$(($(du -sk "$modelo" | cut -f1) + folga))
    mount -t tmpfs -o "size=${tamanho}k" tmpfs "$TRAB/cheio" && MONTADO=$TRAB/cheio
    cp -a "$modelo/." "$TRAB/cheio/"
    "executa_$op" "$TRAB/cheio" >/dev/null 2>"$TRAB/erro"
    rc=$?
    r=$(resumo "$TRAB/cheio" "${tabelas[@]}")
    if [ "$r" = "$antes" ]; then estado=antigo; elif [ $rc = 0 ]; then estado=novo; else estado=PERDIDO; fi
    printf '%-12s %-10s %-8s %s
' "$op+${folga}k" "$rc" "$estado" "$(tr '\n' ' ' <"$TRAB/erro" | cut -c1-300)"
    umount "$TRAB/cheio" && MONTADO=""
  done
done
